#include "core/Startup.h"

#include "core/logging/PavroDebuggerSettings.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit {

Engine::StartupHooks CoreStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {Registration, &PavroSettings::Initialize},
        {AfterCodeLoad, &PavroDebuggerSettings::Initialize},
    };
}

}
