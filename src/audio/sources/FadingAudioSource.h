#pragma once

#include "core/Core.h"
#include "engine/audio/AudioSource.h"

namespace PavroKit {

using Engine::AudioClip;

/// What the framework's two kinds of audio source share: the engine source on their object, and eased volume fades.
/// All their timing is real time, so that freezing the game neither pauses nor stretches a sound.
class FadingAudioSource : public Component {
    ENGINE_TYPE(FadingAudioSource, Component);

public:
    Ref<AudioClip> GetPlayingClip() const { return myAS ? myAS->Clip() : nullptr; }
    bool IsMuted() { return Source().IsMuted(); }
    void SetIsMuted(bool muted) { Source().SetMuted(muted); }

    // Each fade starts from the present volume and replaces the one before. None changes the volume of the play.
    void FadeOutVolume(float duration, float delay = 0) { FadeVolume(0, duration, delay); }
    void FadeInVolume(float duration, float delay = 0) { FadeVolume(FullVolume(), duration, delay); }
    void FadeVolume(float volume, float duration, float delay = 0);

protected:
    /// A fade or delay has to be longer than this to count.
    static constexpr float shortestTime = 0.001f;

    void OnCreated() override { Source(); }

    /// The engine volume of the current play outside fades.
    virtual float FullVolume() const = 0;

    Engine::AudioSource& Source();
    void StartVolumeFade(float start, float end, float duration, float delay);
    Routine Fading(float start, float end, float duration, float delay);

private:
    Ref<Engine::AudioSource> myAS;

    RoutineHandle volumeFadingEnum;
};

}
