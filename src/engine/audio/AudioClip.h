#pragma once

#include "engine/audio/Waveform.h"
#include "engine/content/DataAsset.h"

namespace Engine {

/// A sound effect or a piece of music: every ".wav" file in the content folder is one.
class AudioClip final : public DataAsset {
    ENGINE_TYPE(AudioClip, DataAsset);

public:
    /// In seconds, at normal pitch.
    float Length() const { return waveform->Seconds(); }
    const std::shared_ptr<const Waveform>& Samples() const { return waveform; }

private:
    std::shared_ptr<const Waveform> waveform = std::make_shared<Waveform>();
};

}
