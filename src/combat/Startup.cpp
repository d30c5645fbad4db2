#include "combat/Startup.h"

namespace PavroKit {

Engine::StartupHooks CombatStartupHooks() {
    return {};
}

}
