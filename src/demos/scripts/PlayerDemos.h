// Scene scripts that try out `MusicPlayer` and `SFXPlayer`.
#pragma once

#include "audio/players/SFXClip.h"

namespace Engine {
class Label;
}

namespace PavroKit::Demos {

/// Flips a player's mute switch, and shows it on two labels.
class MutablePlayerDemo : public Component {
    ENGINE_TYPE(MutablePlayerDemo, Component);

public:
    void MuteSwitch();

protected:
    void OnCreated() override { ShowMuteState(); }
    virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool muted) = 0;

private:
    void ShowMuteState() const;

    Ref<Engine::Label> isMutedTXT;
    Ref<Engine::Label> muteButtonTXT;
};

/// Each `fade` is in seconds.
class MusicPlayerDemo final : public MutablePlayerDemo {
    ENGINE_TYPE(MusicPlayerDemo, MutablePlayerDemo);

public:
    void Play(float fade);
    void PlayDefault(float fade);
    void PlayDefaultImmediate();
    void PlayOverlay(float fade);
    void Stop(float fade);
    void StopOverlay(float fade);
    void StopAll(float fade);

private:
    bool IsMuted() const override;
    void SetMuted(bool muted) override;

    Ref<AudioClip> track;
    Ref<AudioClip> overlayTrack;
};

/// Loops one sound.
class SFXPlayerDemo final : public MutablePlayerDemo {
    ENGINE_TYPE(SFXPlayerDemo, MutablePlayerDemo);

public:
    void PlayAudio();
    /// Stops only the latest play.
    void StopAudio();

private:
    bool IsMuted() const override;
    void SetMuted(bool muted) override;

    SFXClip sfxClip;

    int latestSFXId = -1;
};

}
