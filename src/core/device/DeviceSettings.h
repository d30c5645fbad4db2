// The settings of the device, and the two services that apply them at launch.
#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

class VibrationSettings final : public SettingsModule {
    ENGINE_TYPE(VibrationSettings, SettingsModule);

public:
    int Priority() const override { return 9; }
    std::string_view Name() const override { return "Mobile/Vibration"; }
    std::string_view Description() const override { return "Control how vibrations are made in the game."; }

    bool Enabled = true;
    bool MutedByDefault = false;
};

/// The player's saved vibration switch.
class PavroVibration {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    static bool IsEnabled();
    static bool IsMuted();
    /// Saved also while the service is switched off.
    static void SetIsMuted(bool muted);
};

class PerformanceSettings final : public SettingsModule {
    ENGINE_TYPE(PerformanceSettings, SettingsModule);

public:
    int Priority() const override { return 30; }
    std::string_view Name() const override { return "General/Performance"; }
    std::string_view Description() const override { return "Control the performance of the game."; }

    bool Enabled = true;
    bool controlFrameRate = true;
    int targetFrameRate = 60;
    bool applyFrameRateToEditor = false;
    bool screenStayAwake = false;
};

/// Sets the frame rate, and keeps the display awake.
class PerformanceManager {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();
};

class MobileNotificationsSettings final : public SettingsModule {
    ENGINE_TYPE(MobileNotificationsSettings, SettingsModule);

public:
    int Priority() const override { return 9; }
    std::string_view Name() const override { return "Mobile/Mobile Notifications"; }
    std::string_view Description() const override { return "Control the notifications that the game shows on phones."; }

    bool Enabled = false;
    bool MutedByDefault = false;
    bool AutoAskForPermission = true;
};

}
