#pragma once

#include "core/settings/SettingsModule.h"

namespace Engine {
class Canvas;
class Raycaster;
}

namespace PavroKit {

namespace KUI {
class UIElementsGroup;
}

/// A part of the settings popup that is there only while it has something to offer.
class GameSettingsSection : public Component {
    ENGINE_TYPE(GameSettingsSection, Component);

public:
    virtual bool AreConditionsSatisfied() const = 0;
};

/// The root of the settings popup. Its group is on a child, since a hidden group deactivates its object.
class GameSettingsPopup final : public Component {
    ENGINE_TYPE(GameSettingsPopup, Component);

public:
    const Ref<Engine::Canvas>& Canvas() const { return canvas; }
    const Ref<Engine::Raycaster>& Raycaster() const { return raycaster; }
    const Ref<KUI::UIElementsGroup>& UIEG() const { return uieg; }

    /// Shows exactly the sections whose conditions hold.
    void UpdateSections() const;

protected:
    void OnStarted() override { UpdateSections(); }

private:
    Ref<Engine::Canvas> canvas;
    Ref<Engine::Raycaster> raycaster;
    Ref<KUI::UIElementsGroup> uieg;
    std::vector<Ref<GameSettingsSection>> sections;
};

class GameSettingsSettings final : public SettingsModule {
    ENGINE_TYPE(GameSettingsSettings, SettingsModule);

public:
    int Priority() const override { return 20; }
    std::string_view Name() const override { return "General/Game Settings"; }
    std::string_view Description() const override { return "Allow players to control your game's settings."; }

    bool Enabled = true;
    Ref<GameSettingsPopup> Popup;
    bool PauseOnOpen = true;
};

/// Keeps the one settings popup across scenes, and stops game time while it is open.
class GameSettings {
public:
    /// Start-up hook, before the first scene and after the sound players, which the popup's toggles read at once.
    static void Initialize();

    static void OpenPopup();
    static void ClosePopup();
};

}
