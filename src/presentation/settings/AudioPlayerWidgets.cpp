/*
 * Connects sliders, labels and toggles to one audio player. The base class looks the player up
 * once in OnCreated, and the derived classes call that first and then rely on the result. They
 * subscribe to their controls in OnEnabled and unsubscribe in OnDisabled, so a player's choices
 * are passed on only in between.
 */
#include "presentation/settings/AudioPlayerWidgets.h"

#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace PavroKit {

namespace {

// Elements are optional, so an empty one is skipped. The whole object of the element is switched,
// not just the component.
void SetShown(const Ref<Component>& element, bool shown) {
    if (element)
        element->Owner()->SetActive(shown);
}

}

ENGINE_DESCRIBE(AudioPlayerWidget) {
    ENGINE_FIELD(targetAudioPlayer);
}

void AudioPlayerWidget::OnCreated() {
    // Stands when the lookup returns no player without throwing; an exception replaces it with its
    // own message. Either way the widget stays without a player and the error is logged once.
    std::string reason = "The audio manager is not running.";
    try {
        player = AudioManager::GetAudioPlayer(targetAudioPlayer);
    } catch (const std::runtime_error& refusal) {
        reason = refusal.what();
    }
    if (!player)
        Engine::Log::Error(fmt::format("{} has no audio player to control. {}", Name(), reason), this);
}

ENGINE_DESCRIBE(AudioPlayerSettingsUI) {
    ENGINE_FIELD(audioPlayerName);
    ENGINE_FIELD(volumeControl);
    ENGINE_FIELD(volumeLabel);
    ENGINE_FIELD(muteControl);
    ENGINE_FIELD(audioPlayerNameText);
    ENGINE_FIELD(volumeSlider);
    ENGINE_FIELD(volumeText);
    ENGINE_FIELD(muteToggle);
}

void AudioPlayerSettingsUI::OnCreated() {
    // Fetches the player that OnEnabled tests.
    Base::OnCreated();
    SetShown(audioPlayerNameText, audioPlayerName);
    SetShown(volumeSlider, volumeControl);
    SetShown(volumeText, volumeLabel);
    SetShown(muteToggle, muteControl);
}

void AudioPlayerSettingsUI::OnEnabled() {
    if (!player)
        return;

    if (audioPlayerNameText)
        audioPlayerNameText->SetText(player->Name());
    ShowVolume(player->Volume());
    if (volumeSlider) {
        // The value is set before the handler is added, so that showing the current volume does
        // not come back as a new choice.
        volumeSlider->SetValue(player->Volume());
        volumeSlider->onValueChanged.Add(this, &AudioPlayerSettingsUI::OnVolumeChosen);
    }
    if (muteToggle) {
        // On means muted here, so the value passes through without being inverted.
        muteToggle->SetIsOn(player->IsMuted());
        muteToggle->onValueChanged.Add(this, [this](bool muted) { player->SetIsMuted(muted); });
    }
}

void AudioPlayerSettingsUI::OnDisabled() {
    if (volumeSlider)
        volumeSlider->onValueChanged.Remove(this);
    if (muteToggle)
        muteToggle->onValueChanged.Remove(this);
}

void AudioPlayerSettingsUI::OnVolumeChosen(float volume) {
    player->SetVolume(volume);
    ShowVolume(volume);
}

void AudioPlayerSettingsUI::ShowVolume(float volume) const {
    // Shows a whole number without a percent sign: 0.5 becomes 50, and 0.356 becomes 36.
    if (volumeText)
        volumeText->SetText(std::to_string(Math::RoundToInt(volume * 100)));
}

ENGINE_DESCRIBE(AudioPlayerVolumeSlider) {}

void AudioPlayerVolumeSlider::OnCreated() {
    Base::OnCreated();
    slider = GetComponent<Engine::Slider>();
    if (!slider)
        Engine::Log::Error(fmt::format("{} has no slider to bind to a volume.", Name()), this);
}

void AudioPlayerVolumeSlider::OnEnabled() {
    // Either one can be missing after OnCreated, which has then already logged an error.
    if (!player || !slider)
        return;

    slider->onValueChanged.Add(this, [this](float volume) { player->SetVolume(volume); });
    slider->SetValue(player->Volume());
}

void AudioPlayerVolumeSlider::OnDisabled() {
    if (slider)
        slider->onValueChanged.Remove(this);
}

}
