#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Plays one clip at a time. Its position follows the real clock times its pitch, whether or not anything is heard.
class AudioSource final : public Component {
    ENGINE_TYPE(AudioSource, Component);

public:
    const Ref<AudioClip>& Clip() const { return clip; }
    /// Stops what was playing.
    void SetClip(Ref<AudioClip> value);

    /// In [0, 1].
    float Volume() const;
    void SetVolume(float value) { volume = value; }
    /// The speed of playback; never negative.
    float Pitch() const { return pitch > 0 ? pitch : 0; }
    void SetPitch(float value) { pitch = value; }
    bool IsLooping() const { return loop; }
    void SetLooping(bool value) { loop = value; }
    /// A muted source plays on unheard.
    bool IsMuted() const { return mute; }
    void SetMuted(bool value) { mute = value; }

    /// Starts the clip from its beginning. Does nothing without a clip, or while disabled or inactive.
    void Play();
    /// The same once `Audio::Clock()` reaches `clockTime`. It counts as playing while it waits.
    void PlayScheduled(double clockTime);
    void Pause();
    /// Goes on from where it was paused; does nothing otherwise.
    void Resume();
    void Stop();

    /// False while paused.
    bool IsPlaying() const { return state == State::Playing; }
    /// Seconds into the clip: 0 once stopped, and the clip's length once it has run to its end.
    float Position() const { return static_cast<float>(position); }

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

private:
    friend class Audio;

    enum class State { Idle, Playing, Paused };

    void BeginVoice();
    void Advance(double seconds);
    std::optional<Voice> SoundingVoice() const;

    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;

    State state = State::Idle;
    double position = 0;
    double startDelay = 0;
    uint64_t voiceId = 0;
};

/// The clock that all sources follow, and the output that they are heard through.
class Audio {
public:
    /// Real seconds since the launch.
    static double Clock();
    /// For this launch. Without an output the sources play on in silence.
    static void SetOutput(std::shared_ptr<AudioOutput> output);

    // The frame loop's steps: sources move on before any game code runs, and are heard as that code left them.
    static void AdvanceSources();
    static void FeedOutput();
};

}
