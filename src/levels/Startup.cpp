#include "levels/Startup.h"

namespace PavroKit {

Engine::StartupHooks LevelsStartupHooks() {
    return {};
}

}
