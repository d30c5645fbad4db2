#include "ads/Startup.h"

namespace PavroKit {

Engine::StartupHooks AdsStartupHooks() {
    return {};
}

}
