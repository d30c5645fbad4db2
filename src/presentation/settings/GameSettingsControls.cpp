/*
 * Holds the pieces placed on the settings popup and the buttons that open or close it. Toggles
 * read their manager's state each time they are enabled and listen to their switch until they are
 * disabled. Controller buttons turn a click into a GameSettings call, and the version text is
 * written once on creation.
 */
#include "presentation/settings/GameSettingsControls.h"

#include "audio/players/MusicPlayer.h"
#include "audio/players/SFXPlayer.h"
#include "engine/loop/BuildInfo.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "presentation/controls/KButton.h"
#include "presentation/controls/ToggleWithMotion.h"

namespace PavroKit {

ENGINE_DESCRIBE(GameSettingsButton) {}

void GameSettingsButton::OnCreated() {
    button = GetComponent<KButton>();
    // Subscribed once on creation, unlike the toggles below, which subscribe anew with each
    // enabling.
    if (button)
        button->onClick.Add(this, &GameSettingsButton::OnClick);
    else
        Engine::Log::Error(fmt::format("The settings button {} has no KButton.", Name()), this);
}

ENGINE_DESCRIBE(GameSettingsToggle) {
    ENGINE_FIELD(toggleWithMotion);
}

void GameSettingsToggle::OnCreated() {
    if (!toggleWithMotion)
        Engine::Log::Error(fmt::format("The settings toggle {} has no switch.", Name()), this);
}

void GameSettingsToggle::OnEnabled() {
    if (!toggleWithMotion)
        return;

    // Not only once: the popup hides in its first frame, which stops the check mark before it has reached its place.
    toggleWithMotion->SetValue(IsManagerOn(), true);
    // Added after the value is set, so that putting the switch in place is not taken for a choice
    // of the player.
    toggleWithMotion->OnValueChanged.Add(this, &GameSettingsToggle::SetValue);
}

void GameSettingsToggle::OnDisabled() {
    if (toggleWithMotion)
        toggleWithMotion->OnValueChanged.Remove(this);
}

ENGINE_DESCRIBE(MusicToggle) {}

bool MusicToggle::AreConditionsSatisfied() const {
    return MusicPlayer::IsEnabled();
}

bool MusicToggle::IsManagerOn() const {
    // The switch means "music on" while the player stores "muted", so both directions invert: a
    // muted player shows the switch off, and switching it on calls SetIsMuted(false).
    return !MusicPlayer::IsMuted();
}

void MusicToggle::OnValueChange(bool on) {
    MusicPlayer::SetIsMuted(!on);
}

ENGINE_DESCRIBE(SFXToggle) {}

bool SFXToggle::AreConditionsSatisfied() const {
    return SFXPlayer::IsEnabled();
}

bool SFXToggle::IsManagerOn() const {
    // Inverted in the same way as for the music, here and in OnValueChange.
    return !SFXPlayer::IsMuted();
}

void SFXToggle::OnValueChange(bool on) {
    SFXPlayer::SetIsMuted(!on);
}

ENGINE_DESCRIBE(UnsupportedToggle) {}
ENGINE_DESCRIBE(NotificationsToggle) {}
ENGINE_DESCRIBE(VibrationToggle) {}

ENGINE_DESCRIBE(GameSettingsControllerButton) {
    ENGINE_FIELD(action);
    ENGINE_METHOD(OnClick);
}

// A KButton takes precedence over a plain button on the same object. The pointer leads into that
// component, so it is looked up for each use and not kept; it is null when the object has neither.
Event<>* GameSettingsControllerButton::ClickEvent() const {
    if (const auto button = GetComponent<KButton>())
        return &button->onClick;
    const auto plainButton = GetComponent<Engine::Button>();
    return plainButton ? &plainButton->onClick : nullptr;
}

void GameSettingsControllerButton::OnEnabled() {
    // Without a button of either kind nothing is subscribed and no error is logged.
    if (Event<>* click = ClickEvent())
        click->Add(this, &GameSettingsControllerButton::OnClick);
}

void GameSettingsControllerButton::OnDisabled() {
    if (Event<>* click = ClickEvent())
        click->Remove(this);
}

void GameSettingsControllerButton::OnClick() const {
    // An action other than these two does nothing.
    if (action == ButtonAction::Open)
        GameSettings::OpenPopup();
    else if (action == ButtonAction::Close)
        GameSettings::ClosePopup();
}

ENGINE_DESCRIBE(GameVersionText) {
    ENGINE_FIELD(prefix);
}

void GameVersionText::OnCreated() {
    if (const auto label = GetComponent<Engine::Label>())
        label->SetText(fmt::format("{}{}", prefix, Engine::BuildInfo::Version()));
    else
        Engine::Log::Error(fmt::format("{} has no label to show the version on.", Name()), this);
}

}
