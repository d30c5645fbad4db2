/*
 * Drives an audio source in quarter-second steps and checks its position and the voices that reach
 * the output. The fixture puts a RecordingOutput in place of the real one; a test steps the app
 * and then reads what the last Play call left there.
 */
#include "engine/audio/AudioSource.h"
#include "kit/TestApp.h"
#include "kit/Wav.h"

namespace {

using namespace Engine;
using Testing::TestApp;

struct RecordingOutput final : AudioOutput {
    // The span is copied, and the earlier list replaced, so an empty list means that nothing
    // sounds now, not that nothing ever did.
    void Play(std::span<const Voice> latest) override { voices.assign(latest.begin(), latest.end()); }

    std::vector<Voice> voices;
};

class AudioSourceTest : public testing::Test {
protected:
    // Members are built before this body runs, so the app already exists when the output is set.
    AudioSourceTest() { Audio::SetOutput(output); }

    void StepQuarters(int count) { app.Step(count, 0.25f); }

    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
    TestApp app{{.files = {{"Tune.wav", Testing::SilentWav(2)}, {"Broken.wav", "RIFF"}}}};
    Ref<AudioSource> source = app.Spawn<AudioSource>("components: [!Engine::AudioSource { clip: Tune }]");
};

// Half a second at pitch 3 gives 1.5 even with a time scale of 0. Two more steps would reach 3,
// beyond the clip's 2 seconds, so the source stops at the end. When looping, 0.75 seconds times 3
// is 2.25, which wraps to 0.25.
TEST_F(AudioSourceTest, FollowsTheRealClockTimesPitchAndHoldsAtTheEnd) {
    Time::SetScale(0);
    source->SetPitch(3);
    source->Play();
    StepQuarters(2);
    EXPECT_EQ(source->Position(), 1.5f);
    StepQuarters(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Position(), source->Clip()->Length());

    source->SetLooping(true);
    source->Play();
    StepQuarters(3);
    EXPECT_EQ(source->Position(), 0.25f);
    source->Owner()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

// The start lies 0.375 ahead: after 0.25 the source counts as playing but has no voice, and after
// 0.5 it is 0.125 in. Muting keeps the voice at volume 0, while pausing removes it. Resuming goes
// on from 0.125 to 0.375 under a new id.
TEST_F(AudioSourceTest, IsHeardOnlyWhileItSounds) {
    source->SetMuted(true);
    source->PlayScheduled(Audio::Clock() + 0.375);
    StepQuarters(1);
    EXPECT_TRUE(source->IsPlaying() && output->voices.empty());
    StepQuarters(1);
    const Voice first = output->voices.at(0);
    EXPECT_EQ(first.position, 0.125f);
    EXPECT_EQ(first.volume, 0);

    source->Pause();
    StepQuarters(2);
    EXPECT_TRUE(output->voices.empty());
    source->Resume();
    StepQuarters(1);
    EXPECT_NE(output->voices.at(0).id, first.id);
    EXPECT_EQ(output->voices.at(0).position, 0.375f);

    Destroy(source->Owner());
    StepQuarters(2);
    EXPECT_TRUE(output->voices.empty());
}

TEST_F(AudioSourceTest, ABrokenClipIsAnErrorThatNamesItsFile) {
    source->SetClip(Resources::Load<AudioClip>("Broken"));
    EXPECT_EQ(app.TakeErrors("Broken.wav"), 1);
    source->Play();
    app.Step();
    EXPECT_FALSE(source->IsPlaying());
}

}
