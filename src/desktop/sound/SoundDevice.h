#pragma once

#include "engine/audio/AudioOutput.h"

namespace Desktop {

/// Plays the engine's voices through OpenAL. Only one may exist at a time.
class SoundDevice : public Engine::AudioOutput {
public:
    /// The system's default device; or nothing, after one line in the log, when there is none.
    static std::unique_ptr<SoundDevice> Open();
    /// A device that is not heard, but mixes mono samples on request through `Render`.
    static std::unique_ptr<SoundDevice> OpenLoopback(int sampleRate);

    /// Only for a loopback device.
    virtual void Render(std::span<float> samples) = 0;
};

}
