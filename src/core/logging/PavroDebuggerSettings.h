#pragma once

#include "core/logging/PavroDebugger.h"
#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// Sets the logger up. Without this module every message is written, with markup.
class PavroDebuggerSettings final : public SettingsModule {
    ENGINE_TYPE(PavroDebuggerSettings, SettingsModule);

public:
    /// Start-up hook, after code load.
    static void Initialize();

    int Priority() const override { return 500; }
    std::string_view Name() const override { return "General/Debugger"; }
    std::string_view Description() const override {
        return "Control the level of logs inside Pavro Kit (or any logs done through PavroDebugger).";
    }

    PavroDebugger::LogLevel BuildLogLevel = PavroDebugger::LogLevel::Error;
    PavroDebugger::LogLevel EditorLogLevel = PavroDebugger::LogLevel::Verbose;
    bool DisableColorCoding = false;
};

}
