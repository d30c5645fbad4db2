/*
 * Hands the engine the two narrative start-up hooks, cinematics before the first scene and
 * conversations after it.
 */
#include "narrative/Startup.h"

#include "narrative/cinematics/Cinematics.h"
#include "narrative/speech/Conversation.h"

namespace PavroKit {

Engine::StartupHooks NarrativeStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {BeforeFirstScene, &Cinematics::Initialize},
        {AfterFirstScene, &Narrative::Conversation::Initialize},
    };
}

}
