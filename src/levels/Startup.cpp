/*
 * Lists the functions that set up the level systems, each with the start-up phase it belongs to.
 */
#include "levels/Startup.h"

#include "levels/basic/BasicProgressManager.h"
#include "levels/basic/GameReviewPrompt.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"
#include "levels/progress/SurvivorSplashScreenExit.h"

namespace PavroKit {

Engine::StartupHooks LevelsStartupHooks() {
    using enum Engine::StartupPhase;
    // BasicProgressManager comes before the splash screen because it listens for the load of the
    // Splash scene.
    return {
        {BeforeSplashScreen, &BasicProgressManager::Initialize},
        {BeforeFirstScene, &Roguelike::PerksHandler::Initialize},
        {BeforeFirstScene, &GameReviewPrompt::Initialize},
        {BeforeFirstScene, &ProgressManager::Initialize},
        {BeforeFirstScene, &SurvivorSplashScreenExit::Initialize},
    };
}

}
