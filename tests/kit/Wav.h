#pragma once

namespace Testing {

struct WavFormat {
    int encoding = 1;
    int channels = 1;
    int sampleRate = 1000;
    int bits = 8;
};

/// The bytes of a WAV file around the given sample data.
inline std::string WavFile(const WavFormat& format, std::string_view data) {
    const auto number = [](size_t value, int size) {
        std::string bytes;
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>(value >> 8 * i);
        return bytes;
    };
    const size_t frameSize = format.channels * format.bits / 8;
    const std::string body = "WAVEfmt " + number(16, 4) + number(format.encoding, 2) + number(format.channels, 2) +
                             number(format.sampleRate, 4) + number(format.sampleRate * frameSize, 4) +
                             number(frameSize, 2) + number(format.bits, 2) + "data" + number(data.size(), 4) +
                             std::string(data);
    return "RIFF" + number(body.size(), 4) + body;
}

/// A clip for fixture content, to the millisecond: `.files = {{"Shot.wav", SilentWav(0.5f)}}`.
inline std::string SilentWav(float seconds) {
    const WavFormat format;
    return WavFile(format, std::string(std::lround(seconds * format.sampleRate), '\x80'));
}

}
