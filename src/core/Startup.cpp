#include "core/Startup.h"

namespace PavroKit {

Engine::StartupHooks CoreStartupHooks() {
    return {};
}

}
