#include "levels/Startup.h"

#include "levels/basic/BasicProgressManager.h"
#include "levels/basic/GameReviewPrompt.h"
#include "levels/perks/PerksHandler.h"

namespace PavroKit {

Engine::StartupHooks LevelsStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {BeforeSplashScreen, &BasicProgressManager::Initialize},
        {BeforeFirstScene, &Roguelike::PerksHandler::Initialize},
        {BeforeFirstScene, &GameReviewPrompt::Initialize},
    };
}

}
