/*
 * Plays timelines spawned from YAML and checks which clip callbacks and signals come out, and in
 * what order. The behaviour of DiaryClip appends what it is told to a global Diary, so one string
 * comparison covers both the values and their sequence. The clock moves by explicit steps, which
 * keeps the expected times exact.
 */
#include "engine/animation/Timeline.h"
#include "kit/TestApp.h"

namespace {

using namespace Engine;
using Testing::TestApp;

struct Diary {
    std::string text;
};

class DiaryClip final : public TimelineClip {
    ENGINE_TYPE(DiaryClip, TimelineClip);

    struct Behaviour final : ClipBehaviour {
        void ProcessFrame(const ClipFrame& frame, const Ref<SceneObject>&) override {
            Global<Diary>().text += fmt::format("{}/{} ", frame.time, frame.duration);
        }
        void OnBehaviourPause() override { Global<Diary>().text += "pause "; }
    };

public:
    std::unique_ptr<ClipBehaviour> CreatePlayable() const override { return std::make_unique<Behaviour>(); }
};

ENGINE_DESCRIBE(DiaryClip) {}

// The clips are listed out of time order with an empty entry between them, yet the diary follows
// their start times. The second one spans 0.125 to 0.1875, wholly inside one 0.25 step, and still
// gets a frame at its end and a pause before the other begins.
TEST(Timeline, EndsEachClipBeforeTheNextAndGoesOnAfterAPause) {
    TestApp app;
    const auto player = app.Spawn<TimelinePlayer>(R"(
        components:
          - !Engine::TimelinePlayer
            tracks: [~, clips: [!DiaryClip {start: 0.25, duration: 0.5}, ~, !DiaryClip {start: 0.125, duration: 0.0625}]])");
    // The end of the latest clip sets the length: 0.25 + 0.5.
    EXPECT_EQ(player->Duration(), 0.75);
    player->Play();
    app.Step(2, 0.25f);
    player->Pause();
    app.Step(2, 0.25f);
    player->Play();
    app.Step(3, 0.25f);
    EXPECT_EQ(Global<Diary>().text, "0.0625/0.0625 pause 0/0.5 pause 0.25/0.5 0.5/0.5 pause ");
    EXPECT_FALSE(player->IsPlaying());
}

// On the first step of the second play x must be back at 0, though the first play left it at 3.
// Other has no clips, so its signal at 0.5 is what gives it a length to play through.
TEST(Timeline, MovesItsTargetAndSignalsOnEveryPlay) {
    TestApp app;
    const auto player = app.Spawn<TimelinePlayer>(R"(
        components:
          - !Engine::TimelinePlayer
            tracks: [{target: "@", clips: [!Engine::MotionClip {clip: {move: {.: [0, [3, 0, 0]]}}}]}]
            signals: [{time: 0, onReached: {target: "@Other", call: Play}}]
        children: [{name: Other, components: [!Engine::TimelinePlayer {signals: [time: 0.5]}]}])");
    const auto other = player->Owner()->Child(0)->GetComponent<TimelinePlayer>();
    for (int play = 0; play < 2; ++play) {
        player->Play();
        app.Step();
        EXPECT_TRUE(other->IsPlaying());
        EXPECT_EQ(player->Owner()->Position().x, 0);
        app.RunFor(1.1f);
        EXPECT_FALSE(other->IsPlaying());
        EXPECT_EQ(player->Owner()->Position().x, 3);
    }
}

}
