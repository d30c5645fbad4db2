#pragma once

#include "core/settings/SettingsModule.h"
#include "presentation/services/IUIAlertContainer.h"

namespace Engine {
class Image;
class Sprite;
}

namespace PavroKit {

namespace MotionFactory {
class VisibilityMotionController;
}

/// A dot that shows the icon of its source's alert state, and hides for `None`. Its own object must stay active while
/// the dot is hidden, or it stops listening.
class UIAlert final : public Component {
    ENGINE_TYPE(UIAlert, Component);

public:
    /// Takes an `IUIAlertContainer`, or a component or scene object that has one beside or on it.
    void SetAlertContainer(const Ref<Engine::Object>& container);
    void SetAlert(UIAlertState alert, bool instant);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnAlertChanged(UIAlertState state) { SetAlert(state, false); }
    void FollowSource();
    void StopListening();

    Ref<Engine::Object> uiAlertContainer;
    Ref<Engine::Image> alertImage;
    Ref<MotionFactory::VisibilityMotionController> alertMotionController;

    Ref<IUIAlertContainer> alertContainer;
};

/// Knows the icon of each alert state.
class UIAlertsManager {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// The state's own icon, else the default one.
    static Ref<Engine::Sprite> GetStateIcon(UIAlertState state);
};

struct AlertByState {
    ENGINE_RECORD(AlertByState);

    UIAlertState state = UIAlertState::None;
    Ref<Engine::Sprite> icon;
};

class UIAlertsManagerSettings final : public SettingsModule {
    ENGINE_TYPE(UIAlertsManagerSettings, SettingsModule);

public:
    int Priority() const override { return 30; }
    std::string_view Name() const override { return "UI/UI Alerts Manager"; }
    std::string_view Description() const override { return "Control how UI alert (dots) are displayed in the game"; }

    Ref<Engine::Sprite> defaultIcon;
    /// The first entry of a state counts.
    std::vector<AlertByState> alerts;
};

}
