// Controls for the volume and mute switch of one of the audio manager's players.
#pragma once

#include "audio/manager/AudioManager.h"

namespace Engine {
class Label;
class Slider;
class Toggle;
}

namespace PavroKit {

/// Finds its player when it wakes; without one it stays inert.
class AudioPlayerWidget : public Component {
    ENGINE_TYPE(AudioPlayerWidget, Component);

protected:
    void OnCreated() override;

    Ref<AudioPlayer> player;

private:
    AudioPlayerReference targetAudioPlayer;
};

/// A settings row with the player's name, volume and mute switch. It reads the player only when it is enabled.
class AudioPlayerSettingsUI final : public AudioPlayerWidget {
    ENGINE_TYPE(AudioPlayerSettingsUI, AudioPlayerWidget);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnVolumeChosen(float volume);
    void ShowVolume(float volume) const;

    // Which of the four elements are shown.
    bool audioPlayerName = true;
    bool volumeControl = true;
    bool volumeLabel = true;
    bool muteControl = true;

    Ref<Engine::Label> audioPlayerNameText;
    Ref<Engine::Slider> volumeSlider;
    Ref<Engine::Label> volumeText;
    Ref<Engine::Toggle> muteToggle;
};

/// Binds the slider of its object to the player's volume.
class AudioPlayerVolumeSlider final : public AudioPlayerWidget {
    ENGINE_TYPE(AudioPlayerVolumeSlider, AudioPlayerWidget);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<Engine::Slider> slider;
};

}
