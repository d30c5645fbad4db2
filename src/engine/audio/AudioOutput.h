#pragma once

#include "engine/audio/Waveform.h"

namespace Engine {

/// One unbroken stretch of playback. A source that restarts, resumes or jumps begins a new one, with a new id.
struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const Waveform> waveform;
    /// Seconds into the waveform.
    float position = 0;
    /// 0 while the source is muted.
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

/// Makes sound heard. It only follows the sources and never answers back, so the game runs the same without one.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Everything that should be sounding now: new voices start, known ones are adjusted, and the rest stop.
    virtual void Play(std::span<const Voice> voices) = 0;
};

}
