#pragma once

#include "core/easing/Ranges.h"

namespace Engine {
class AudioClip;
class AudioSource;
}

namespace PavroKit {

/// Sounds its object's audio source while a reported amount keeps growing: the faster, the higher and louder.
class MotionToSound final : public Component {
    ENGINE_TYPE(MotionToSound, Component);

public:
    void Activate() { active = true; }
    /// Ignored until `Activate`. A sudden change starts the sound over.
    void RecordMotion(float motion, bool suddenChange);
    void End(bool silent);

private:
    void OnStarted() override;

    void SoundIncrease(float increase, bool suddenChange);

    float minimumMotionThreshold = 0.01f;
    float minimumTimeToStop = 0.1f;
    FloatRange pitchRange{1, 1.5f};
    FloatRange volumeRange{0.3f, 1};
    float maximumChangeInMotion = 0.05f;
    float minimumTimeToLowerPitchVolume = 0.1f;
    Ref<Engine::AudioClip> endClip;
    FloatRange endClipVolume{1, 1};
    FloatRange endClipPitch{1, 1};

    Ref<Engine::AudioSource> source;
    bool active = false;
    float lastMotion = 0;
    float highestIncrease = 0;
    float lastPlayTime = 0;
    float lastRiseTime = 0;
};

}
