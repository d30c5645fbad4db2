#include "audio/Startup.h"

namespace PavroKit {

Engine::StartupHooks AudioStartupHooks() {
    return {};
}

}
