#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

class UICursor;

class CursorSettings final : public SettingsModule {
    ENGINE_TYPE(CursorSettings, SettingsModule);

public:
    std::string_view Name() const override { return "UI/Cursor"; }
    std::string_view Description() const override { return "Control the OS cursor."; }

    bool enable = false;
    bool hideOSCursor = false;
    Ref<UICursor> customCursor;
    bool hideCustomCursorByDefault = false;
    bool editorForceShowOSCursor = false;
};

/// Hides the system's cursor and puts one of the game's own above everything, as the settings ask.
class Cursor {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// The live one, or none.
    static Ref<UICursor> CustomCursor();
};

}
