/*
 * Decodes a WAV file held in memory into 16-bit samples. `FromWav` finds the format and data
 * chunks, refuses what it can't convert, and then converts sample by sample. Numbers are read
 * through `LittleEndian`, which throws rather than read past the end.
 */
#include "engine/audio/Waveform.h"

#include "engine/math/Math.h"

#include <bit>

namespace Engine {

namespace {

constexpr uint32_t WholeNumberEncoding = 1;
constexpr uint32_t FloatEncoding = 3;
constexpr uint32_t ExtendedEncoding = 0xFFFE;
constexpr uint32_t HighestSampleRate = 768'000;

// Takes the last byte first, so 0x34 0x12 gives 0x1234. `size` is at most 4, the width of the
// result.
uint32_t LittleEndian(std::string_view bytes, size_t offset, size_t size) {
    if (offset + size > bytes.size())
        throw std::runtime_error("the WAV file is cut short");
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

std::string_view FindChunk(std::string_view file, std::string_view name) {
    constexpr size_t fileHeader = 12;
    constexpr size_t chunkHeader = 8;
    for (size_t offset = fileHeader; offset < file.size();) {
        const size_t size = LittleEndian(file, offset + 4, 4);
        // Reading the size has shown that the 8 bytes of the chunk header are there, so the
        // subtraction can't wrap below 0.
        if (size > file.size() - offset - chunkHeader)
            throw std::runtime_error("the WAV file is cut short");
        if (file.substr(offset, 4) == name)
            return file.substr(offset + chunkHeader, size);
        // Chunks start at even offsets: one of 5 bytes takes 8 + 5 + 1 = 14.
        offset += chunkHeader + size + size % 2;
    }
    throw std::runtime_error(fmt::format("the WAV file has no '{}' chunk", name));
}

// Keeps the top 16 bits: 24-bit 0x123456 becomes 0x1234. For 8 bits, flipping the top bit moves
// the midpoint 0x80 to 0, and 0xFF becomes 0x7F00. Floats are clamped first, as larger ones would
// overflow.
int16_t ToSample(uint32_t raw, uint32_t encoding, uint32_t bits) {
    if (encoding == FloatEncoding)
        return static_cast<int16_t>(Math::RoundToInt(Math::Clamp(std::bit_cast<float>(raw), -1, 1) * 32767));
    // Only 8-bit samples are unsigned.
    return static_cast<int16_t>(bits == 8 ? (raw ^ 0x80) << 8 : raw >> (bits - 16));
}

}

Waveform Waveform::FromWav(std::string_view bytes) {
    if (bytes.size() < 12 || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE")
        throw std::runtime_error("not a WAV file");

    const std::string_view format = FindChunk(bytes, "fmt ");
    const uint32_t declared = LittleEndian(format, 0, 2);
    // An extended header holds the actual encoding further on, at offset 24; a format chunk too
    // short for that throws.
    const uint32_t encoding = declared == ExtendedEncoding ? LittleEndian(format, 24, 2) : declared;
    const uint32_t channels = LittleEndian(format, 2, 2);
    const uint32_t sampleRate = LittleEndian(format, 4, 4);
    const uint32_t bits = LittleEndian(format, 14, 2);
    const bool wholeNumbers = encoding == WholeNumberEncoding && bits % 8 == 0 && bits >= 8 && bits <= 32;
    if (!wholeNumbers && !(encoding == FloatEncoding && bits == 32))
        throw std::runtime_error(fmt::format("WAV encoding {} with {} bits is not supported", encoding, bits));
    if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > HighestSampleRate)
        throw std::runtime_error(fmt::format("{} channels at {} Hz are not supported", channels, sampleRate));

    const std::string_view data = FindChunk(bytes, "data");
    const size_t width = bits / 8;
    Waveform waveform{static_cast<int>(sampleRate), static_cast<int>(channels)};
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames, so 4
    // samples. The checks above keep the divisor from being 0.
    waveform.samples.resize(data.size() / (width * channels) * channels);
    for (size_t i = 0; i < waveform.samples.size(); ++i)
        waveform.samples[i] = ToSample(LittleEndian(data, i * width, width), encoding, bits);
    return waveform;
}

}
