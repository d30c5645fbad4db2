/*
 * Returns the initialisers that are to run before the first scene, so that Commands has its table
 * when a scene asks for a pad template.
 */
#include "puzzle/Startup.h"

#include "puzzle/commands/Commands.h"
#include "puzzle/flow/NorvAnalyticsManager.h"
#include "puzzle/flow/ProgressManager.h"

namespace PavroKit {

Engine::StartupHooks PuzzleStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {BeforeFirstScene, &Puzzle::Commands::Initialize},
        {BeforeFirstScene, &Puzzle::ProgressManager::Initialize},
        {BeforeFirstScene, &Puzzle::NorvAnalyticsManager::Initialize},
    };
}

}
