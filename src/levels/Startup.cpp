#include "levels/Startup.h"

#include "levels/perks/PerksHandler.h"

namespace PavroKit {

Engine::StartupHooks LevelsStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {BeforeFirstScene, &Roguelike::PerksHandler::Initialize},
    };
}

}
