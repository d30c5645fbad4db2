#pragma once

#include "core/assets/PavroAsset.h"
#include "core/settings/SettingsModule.h"

namespace Engine {
class CanvasGroup;
class Label;
}

namespace PavroKit {

/// Short notices that need no answer: a strip rises into place, stays a moment and fades, in real time.
class FleetingMessages {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// Shows its own strip at once, on top of those that are still showing.
    static void Show(std::string_view message);
};

/// One strip of `FleetingMessages`.
class FleetingMessage final : public Component {
    ENGINE_TYPE(FleetingMessage, Component);

public:
    void SetText(std::string_view message);
    const Ref<Engine::CanvasGroup>& CanvasGroup() const { return canvasGroup; }

private:
    Ref<Engine::Label> messageTXT;
    Ref<Engine::CanvasGroup> canvasGroup;
};

class FleetingMessagesSettings final : public SettingsModule {
    ENGINE_TYPE(FleetingMessagesSettings, SettingsModule);

public:
    std::string_view Name() const override { return "UI/Fleeting Messages"; }
    std::string_view Description() const override {
        return "Display a message to the user that quickly hides and requires no user input.";
    }

    /// Use the resource "UI/FleetingMessages_Canvas" in place of `canvas` and `strip`.
    bool loadFromResourcseObsolete = true;
    /// Its first child marks where strips come to rest.
    PavroAsset<SceneObject> canvas;
    PavroAsset<FleetingMessage> strip;
    /// How far a strip rises, as a fraction of the screen's height.
    float animationDrop = 0.1f;
};

}
