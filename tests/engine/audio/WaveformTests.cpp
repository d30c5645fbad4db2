/*
 * Decodes small WAV files built in memory and checks the samples, then checks that damaged or
 * impossible files throw.
 */
#include "engine/audio/Waveform.h"
#include "kit/Wav.h"

#include <gmock/gmock.h>

namespace {

using namespace std::string_view_literals;
using Engine::Waveform;
using Testing::WavFile;

TEST(Waveform, DecodesEveryDepth) {
    // All depths must come out as the same two 16-bit samples. The literals need sv because they
    // contain zero bytes, at which a plain C string would end. The stereo case has 6 bytes where a
    // frame takes 4, and the 2 left over give no sample.
    const std::pair<Testing::WavFormat, std::string_view> cases[] = {
        {{.bits = 8}, "\xC0\x40"sv},
        {{.channels = 2, .bits = 16}, "\0\x40\0\xC0\1\1"sv},
        {{.bits = 24}, "\0\0\x40\0\0\xC0"sv},
        {{.encoding = 3, .bits = 32}, "\0\0\0\x3F\0\0\0\xBF"sv},
    };
    for (const auto& [format, data] : cases)
        EXPECT_THAT(Waveform::FromWav(WavFile(format, data)).samples, testing::ElementsAre(16384, -16384));
}

TEST(Waveform, RejectsBrokenFiles) {
    const std::string whole = WavFile({}, "abcd");
    // Tries each cut from an empty file to one byte short of the whole.
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(Waveform::FromWav(whole.substr(0, size)), std::runtime_error) << size;
    for (const auto& format : {Testing::WavFormat{.encoding = 2}, {.channels = 0}, {.sampleRate = 0}, {.bits = 0}})
        EXPECT_THROW(Waveform::FromWav(WavFile(format, "abcd")), std::runtime_error);
}

}
