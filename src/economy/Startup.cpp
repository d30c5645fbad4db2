#include "economy/Startup.h"

namespace PavroKit {

Engine::StartupHooks EconomyStartupHooks() {
    return {};
}

}
