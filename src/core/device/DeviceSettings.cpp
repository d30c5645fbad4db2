/*
 * Applies the device settings at launch. Vibration keeps its switches in one global state, which
 * Initialize fills from the settings and the store and the getters read. Performance settings go
 * straight to the screen and aren't kept here.
 */
#include "core/device/DeviceSettings.h"

#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/storage/Store.h"

namespace PavroKit {

namespace {

constexpr std::string_view mutedKey = "PAVROKIT_VIBRATION_ISMUTED";

struct VibrationState {
    bool isEnabled = false;
    bool isMuted = false;
};

}

ENGINE_DESCRIBE(VibrationSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(MutedByDefault);
}

void PavroVibration::Initialize() {
    const auto settings = PavroSettings::GetSettings<VibrationSettings>();
    Engine::Store::KeepThroughStretches(mutedKey);
    // The stored value wins over MutedByDefault, which serves when none is saved; 1 means muted.
    // When the module is missing or disabled, this assignment is skipped, so a saved mute isn't
    // loaded into the state.
    if (settings && settings->Enabled)
        Engine::Global<VibrationState>() = {.isEnabled = true,
                                            .isMuted = Engine::Store::GetInt(mutedKey, settings->MutedByDefault) == 1};
}

bool PavroVibration::IsEnabled() {
    return Engine::Global<VibrationState>().isEnabled;
}

bool PavroVibration::IsMuted() {
    return Engine::Global<VibrationState>().isMuted;
}

void PavroVibration::SetIsMuted(bool muted) {
    // Changes the running state and the store together, so the choice holds now and is found by
    // the next Initialize.
    Engine::Global<VibrationState>().isMuted = muted;
    Engine::Store::SetInt(mutedKey, muted);
}

ENGINE_DESCRIBE(PerformanceSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(controlFrameRate);
    ENGINE_FIELD(targetFrameRate);
    ENGINE_FIELD(applyFrameRateToEditor);
    ENGINE_FIELD(screenStayAwake);
}

void PerformanceManager::Initialize() {
    const auto settings = PavroSettings::GetSettings<PerformanceSettings>();
    // Without enabled settings, neither the frame rate nor the sleep timeout is touched.
    if (!settings || !settings->Enabled)
        return;

    if (settings->controlFrameRate)
        Engine::Screen::SetTargetFrameRate(settings->targetFrameRate);
    if (settings->screenStayAwake)
        Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
}

ENGINE_DESCRIBE(MobileNotificationsSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(MutedByDefault);
    ENGINE_FIELD(AutoAskForPermission);
}

}
