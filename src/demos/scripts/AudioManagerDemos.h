// Scene scripts that try out `AudioManager`.
#pragma once

#include "audio/manager/SoundEffect.h"
#include "audio/music/MusicTrackData.h"

namespace Engine {
class Button;
}

namespace PavroKit {
class PavroAudioSource;
}

namespace PavroKit::Demos::Audio {

/// Pauses and stops all sounds, or all music.
class AudioDemoController final : public Component {
    ENGINE_TYPE(AudioDemoController, Component);

    void OnEnabled() override;
    void OnDisabled() override;
    void ToggleSoundEffectsPause();
    void ToggleMusicTracksPause();

    Ref<Engine::Button> pauseAllSFXButton;
    Ref<Engine::Button> stopAllSFXButton;
    Ref<Engine::Button> fadeStopAllSFXButton;
    Ref<Engine::Button> pauseAllMusicButton;
    Ref<Engine::Button> stopAllMusicButton;
    Ref<Engine::Button> fadeStopAllMusicButton;
    // Active only while the sounds are paused from here; the next field does the same for the
    // music.
    Ref<SceneObject> pauseAllSFXButtonUnpauseElements;
    Ref<SceneObject> pauseAllMusicButtonUnpauseElements;

    // What this controller last asked for, not what AudioManager reports, so both start as not
    // paused.
    bool soundEffectsPaused = false;
    bool musicTracksPaused = false;
};

/// Three buttons for one sound or track: play or stop, pause or go on, and fade out.
class DemoAudioPlayer : public Component {
    ENGINE_TYPE(DemoAudioPlayer, Component);

protected:
    // Nothing plays yet, so the pause and fade buttons start out disabled.
    void OnCreated() override { ShowPlaying(false); }
    void OnEnabled() override;
    void OnDisabled() override;

    // An implementation must see that onEnd is called when playback ends, as the buttons return to
    // their stopped look through it.
    virtual void Play(Callback<> onEnd) = 0;
    virtual void Stop(float fadeOutDuration) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Asked straight after Play and Stop, so it has to give the new state at once.
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;

private:
    void TogglePlay();
    void TogglePause();
    void ShowPlaying(bool playing) const;

    // Used by the fade button only; the play button stops with a fade of 0.
    float stopFadeDuration = 1;
    Ref<Engine::Button> playButton;
    Ref<Engine::Button> pauseButton;
    Ref<Engine::Button> stopFadeButton;
    // Active while playing, to turn the play button into a stop button.
    Ref<SceneObject> playButtonStopElements;
    Ref<SceneObject> pauseButtonUnpauseElements;
};

// Keeps no id of a play: the manager is asked about the track itself.
class DemoMusicTrackPlayer final : public DemoAudioPlayer {
    ENGINE_TYPE(DemoMusicTrackPlayer, DemoAudioPlayer);

    void Play(Callback<> onEnd) override;
    void Stop(float fadeOutDuration) override;
    void SetPaused(bool paused) override;
    bool IsPlaying() const override;
    bool IsPaused() const override;

    MusicTrack track;
};

// Follows one play at a time, the latest, by the id that the manager returned for it.
class DemoSoundEffectPlayer final : public DemoAudioPlayer {
    ENGINE_TYPE(DemoSoundEffectPlayer, DemoAudioPlayer);

    void Play(Callback<> onEnd) override;
    void Stop(float fadeOutDuration) override;
    void SetPaused(bool paused) override;
    bool IsPlaying() const override;
    bool IsPaused() const override;

    SoundEffect soundEffect;
    /// None for a pooled one.
    Ref<PavroAudioSource> customAudioSource;
    // Passed along when a play starts, so a change counts from the next one.
    bool loop = false;

    // Stays -1 until the first Play, and is then kept after the sound has ended.
    int soundPlayId = -1;
};

}

/// Swaps two objects as the toggle on its own is switched.
class DemoMuteToggle final : public Engine::Component {
    ENGINE_TYPE(DemoMuteToggle, Engine::Component);

    void OnEnabled() override;
    void OnDisabled() override;
    // Takes the toggle's state as it is: on means muted.
    void Show(bool muted);

    Engine::Ref<Engine::SceneObject> mutedGO;
    Engine::Ref<Engine::SceneObject> unMutedGO;
};

/// Circles round a point, in degrees per second.
class OrbitingAudioSource final : public Engine::Component {
    ENGINE_TYPE(OrbitingAudioSource, Engine::Component);

    void FrameUpdate() override;

    // Read on every frame. No radius is stored, so the present distance from this object is the
    // radius.
    Engine::Ref<Engine::SceneObject> orbitCenter;
    // At 10, a full circle takes 36 seconds.
    float orbitSpeed = 10;
};
