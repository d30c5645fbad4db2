#include "presentation/Startup.h"

#include "presentation/tweens/KTweener.h"

namespace PavroKit {

Engine::StartupHooks PresentationStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {BeforeFirstScene, &KTweeners::KTweener::Initialize},
    };
}

}
