/*
 * Registers ".wav" files for import: their bytes are decoded into the clip's waveform, and a
 * decoding error passes on to whoever runs the importer.
 */
#include "engine/audio/AudioClip.h"

namespace Engine {

ENGINE_DESCRIBE(AudioClip) {
    type.Imports({".wav"}, [](AudioClip& clip, std::span<const std::byte> bytes) {
        const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        clip.waveform = std::make_shared<Waveform>(Waveform::FromWav(file));
    });
}

}
