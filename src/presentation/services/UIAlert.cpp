/*
 * Keeps a dot in step with an alert source. FollowSource shows the source's current state at once
 * and then subscribes to its changes, which reach SetAlert with motion. The icons come from the
 * settings that UIAlertsManager::Initialize puts in State, so it has to run before a dot asks for
 * one.
 */
#include "presentation/services/UIAlert.h"

#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"
#include "core/utilities/Extentions.h"
#include "engine/ui/Image.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit {

namespace {

struct State {
    Ref<UIAlertsManagerSettings> settings;
};

// The object itself is tried first, so a component that is a source wins over another one beside
// it.
Ref<IUIAlertContainer> FindSource(const Ref<Engine::Object>& container) {
    if (const auto itself = container.As<IUIAlertContainer>())
        return itself;
    const auto holder = EngineObjectExtentions::SceneObject(container);
    return holder ? holder->GetComponent<IUIAlertContainer>() : nullptr;
}

}

ENGINE_DESCRIBE(UIAlert) {
    ENGINE_FIELD(uiAlertContainer);
    ENGINE_FIELD(alertImage);
    ENGINE_FIELD(alertMotionController);
}

void UIAlert::OnCreated() {
    if (uiAlertContainer)
        SetAlertContainer(uiAlertContainer);
}

// A source that code gave is followed all along; only an authored one is left while the dot is disabled.
void UIAlert::OnEnabled() {
    if (uiAlertContainer)
        FollowSource();
}

void UIAlert::OnDisabled() {
    if (uiAlertContainer)
        StopListening();
}

void UIAlert::SetAlertContainer(const Ref<Engine::Object>& container) {
    if (const auto source = FindSource(container)) {
        // Has to come before the new source is stored: StopListening only reaches the one in
        // alertContainer, and the old source would go on calling this dot.
        StopListening();
        alertContainer = source;
    } else {
        PavroDebugger::Log("UIAlert",
                           "Unrecognized alert container. Make sure it implements the \"IUIAlertContainer\" interface.",
                           LogType::Error, this);
    }
    // After an unrecognized container this carries on with the earlier source, if there was one.
    FollowSource();
}

void UIAlert::SetAlert(UIAlertState alert, bool instant) {
    if (alert == UIAlertState::None)
        return alertMotionController->Hide(instant);

    alertImage->SetSprite(UIAlertsManager::GetStateIcon(alert));
    // A dot that is already visible only changes its icon and does not play its show motion again.
    if (!alertMotionController->IsVisible())
        alertMotionController->Show(instant);
}

void UIAlert::FollowSource() {
    if (!alertContainer)
        return;

    // OnCreated and OnEnabled can both lead here, so the handler is removed first to keep it from
    // being added twice.
    StopListening();
    SetAlert(alertContainer->CurrentAlertState(), true);
    if (Owner()->IsActiveSelf())
        alertContainer->OnAlertStateChange().Add(this, &UIAlert::OnAlertChanged);
}

void UIAlert::StopListening() {
    if (alertContainer)
        alertContainer->OnAlertStateChange().Remove(this);
}

void UIAlertsManager::Initialize() {
    Engine::Global<State>().settings = PavroSettings::GetSettings<UIAlertsManagerSettings>();
}

Ref<Engine::Sprite> UIAlertsManager::GetStateIcon(UIAlertState state) {
    const auto& settings = Engine::Global<State>().settings;
    if (!settings)
        return nullptr;

    const auto own = std::ranges::find(settings->alerts, state, &AlertByState::state);
    // The default stands in only for a state without an entry; an entry whose icon is empty yields
    // an empty icon.
    return own != settings->alerts.end() ? own->icon : settings->defaultIcon;
}

ENGINE_DESCRIBE(AlertByState) {
    ENGINE_FIELD(state);
    ENGINE_FIELD(icon);
}

ENGINE_DESCRIBE(UIAlertsManagerSettings) {
    ENGINE_FIELD(defaultIcon);
    ENGINE_FIELD(alerts);
}

}
