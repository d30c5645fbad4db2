#include "combat/Startup.h"

#include "combat/actors/SceneReferences.h"
#include "combat/health/texts/DamageDisplayer.h"
#include "combat/screen/Pavro3DPointer.h"

namespace PavroKit {

Engine::StartupHooks CombatStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {BeforeFirstScene, &Pavro3DPointer::Initialize},
        {BeforeFirstScene, &DamageDisplayer::Initialize},
        {AfterFirstScene, &SceneReferences::Initialize},
    };
}

}
