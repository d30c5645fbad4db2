/*
 * Plays a generated 440 Hz tone through a loopback device and measures the samples that it
 * renders. The tests change the fields of one voice, pass the list of voices to Listen and judge
 * the peak and frequency it returns. The device lives as long as the test, so each Listen carries
 * on from where the last one stopped.
 */
#include "desktop/sound/SoundDevice.h"

#include <gtest/gtest.h>

namespace {

using Engine::Voice;

constexpr int SampleRate = 44100;

struct Heard {
    float peak = 0;
    /// Rising zero crossings in a second.
    float frequency = 0;
};

class SoundDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // A failure here also skips the test body, which would otherwise use a null device.
        ASSERT_TRUE(device);
        // One second holds exactly 440 periods, so a looped voice has no jump at the seam.
        Engine::Waveform tone{SampleRate};
        for (int i = 0; i < SampleRate; ++i)
            tone.samples.push_back(static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 440 * i / SampleRate)));
        voice = {.id = 1, .waveform = std::make_shared<Engine::Waveform>(std::move(tone))};
    }

    /// A tenth of a second, after as long again for changes to settle.
    Heard Listen(const std::vector<Voice>& voices) {
        device->Play(voices);
        std::vector<float> samples(SampleRate / 10);
        device->Render(samples);
        device->Render(samples);
        Heard heard;
        for (size_t i = 1; i < samples.size(); ++i) {
            heard.peak = std::max(heard.peak, samples[i]);
            // The window is a tenth of a second, so each crossing counts for 10: 440 Hz gives 44
            // of them, and one more or less stays within the tolerance of 11.
            heard.frequency += samples[i - 1] < 0 && samples[i] >= 0 ? 10 : 0;
        }
        return heard;
    }

    std::unique_ptr<Desktop::SoundDevice> device = Desktop::SoundDevice::OpenLoopback(SampleRate);
    Voice voice;
};

TEST_F(SoundDeviceTest, VolumePitchAndMuteChangeTheSamples) {
    voice.loop = true;
    const Heard plain = Listen({voice});
    EXPECT_GT(plain.peak, 0.1f);
    EXPECT_NEAR(plain.frequency, 440, 11);

    voice.volume = 0.5f;
    EXPECT_NEAR(Listen({voice}).peak, plain.peak / 2, 0.01f);
    voice.pitch = 2;
    EXPECT_NEAR(Listen({voice}).frequency, 880, 11);
    voice.volume = 0;
    EXPECT_LT(Listen({voice}).peak, 1e-3f);
    voice.volume = 1;
    EXPECT_NEAR(Listen({voice}).peak, plain.peak, 0.01f) << "by now it has looped";
}

TEST_F(SoundDeviceTest, VoicesStartAtTheirPositionAndStopWhenLeftOut) {
    EXPECT_GT(Listen({voice}).peak, 0.1f);
    EXPECT_LT(Listen({}).peak, 1e-3f);

    voice.id = 2;
    // The remaining 0.05 seconds run out during the first render, which is not measured.
    voice.position = 0.95f;
    EXPECT_LT(Listen({voice}).peak, 1e-3f);
    EXPECT_LT(Listen({voice}).peak, 1e-3f) << "an ended voice must not start again";
}

}
