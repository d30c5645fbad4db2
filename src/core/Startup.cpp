/*
 * Builds the table of the core systems' start-up hooks, pairing each Initialize function with the
 * engine phase it belongs to. Nothing is initialized here, as the function only returns the pairs.
 * The rows are grouped by phase, from registration to after the first scene.
 */
#include "core/Startup.h"

#include "core/actors/ComponentProvider.h"
#include "core/device/DeviceSettings.h"
#include "core/device/ScreenShaker.h"
#include "core/graph/blackboard/ExternalBlackboard.h"
#include "core/logging/PavroDebuggerSettings.h"
#include "core/pools/PavroPooler.h"
#include "core/routines/CompactCouroutines.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/scenes/GlobalManager.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/settings/PavroSettings.h"
#include "core/time/PavroDateTime.h"

namespace PavroKit {

Engine::StartupHooks CoreStartupHooks() {
    using enum Engine::StartupPhase;
    // A system needs a phase that comes before its first use. ComponentProvider, for instance,
    // must be listening for scene unloads before the first scene brings in actors that register
    // components.
    return {
        {Registration, &PavroSettings::Initialize},
        {AfterCodeLoad, &PavroDebuggerSettings::Initialize},
        {AfterCodeLoad, &PavroDateTime::Initialize},
        {BeforeFirstScene, &GeneralCoroutinePlayer::Initialize},
        {BeforeFirstScene, &CompactCouroutines::Initialize},
        {BeforeFirstScene, &ComponentProvider::Initialize},
        {BeforeFirstScene, &PavroPooler::Initialize},
        {BeforeFirstScene, &ExternalBlackboardsSettings::Initialize},
        {BeforeFirstScene, &GlobalManagersHandler::Initialize},
        {BeforeFirstScene, &SceneManagement::PavroSceneManager::Initialize},
        {BeforeFirstScene, &PerformanceManager::Initialize},
        {BeforeFirstScene, &PavroVibration::Initialize},
        {AfterFirstScene, &ScreenShaker::Initialize},
    };
}

}
