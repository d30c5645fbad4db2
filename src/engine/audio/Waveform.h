#pragma once

namespace Engine {

/// Decoded sound: 16-bit samples, with those of a stereo pair side by side.
struct Waveform {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    /// Reads a mono or stereo WAV file of 8, 16, 24 or 32-bit whole numbers, or of 32-bit floats. Throws
    /// `std::runtime_error`, saying what is wrong, for anything else.
    static Waveform FromWav(std::string_view bytes);

    float Seconds() const { return static_cast<float>(static_cast<double>(samples.size()) / channels / sampleRate); }
};

}
