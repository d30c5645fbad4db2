/*
 * Checks the classes that settle competing requests made under string ids: who controls, whose
 * value counts, and which time scale applies. The first two tests log callbacks into a string and
 * compare the whole sequence. The last two read the global time scale while requests are made, run
 * out or are withdrawn.
 */
#include "core/influences/ControlReceiver.h"
#include "core/influences/InfluenceReceiver.h"
#include "core/influences/TimeScaleHolder.h"
#include "core/influences/TimeScaler.h"
#include "kit/TestApp.h"

namespace PavroKit {

TEST(ControlReceiver, ReportsTheFirstAndTheLastController) {
    Testing::TestApp app;
    std::string calls;
    ControlReceiver receiver([&] { calls += '<'; }, [&](std::string_view id) { calls += id; }, [&] { calls += '>'; });
    // Only the first controller raises "<". The repeated "a" and the empty id are not reported,
    // and removing "a" raises no ">" because "b" still controls.
    for (const auto id : {"a", "a", "", "b"})
        receiver.AddController(id);
    receiver.RemoveController("a");
    EXPECT_TRUE(receiver.IsAController("b"));
    receiver.RemoveController("b");
    receiver.RemoveController("b");
    receiver.RemoveAllControllers();
    EXPECT_EQ(calls, "<ab>>");
    EXPECT_EQ(app.TakeErrors("Control Reciever"), 1);
}

TEST(InfluenceReceiver, ElectsByItsRuleAndItsEntryOrder) {
    // "a5" states a wish, "a-" withdraws it and "**" clears. A new decider is noted by its id, a value by its digit.
    const std::tuple<InfluenceReceiver<int>::ShouldReplace, std::string_view, std::string_view> cases[] = {
        {std::less(), "a5b8b9b-", "a5b9a5"},
        {std::less(), "a5b8a9b-a-", "a59."},
        {std::less(), "a5b8c8a-", "a5c8"},
        {std::less_equal(), "a5b8c8a-", "a5b8"},
        // "d" takes the place that was vacated last: that of "a", ahead of "c"; then that of "c", behind "b".
        {AlwaysReplace, "a1b2c3b-a-d4e5f6f-", "a1b2c3d4e5f6d4"},
        {AlwaysReplace, "a1b2c3x7a-c-d4e5e-", "a1b2c3x7d4e5b2"},
        {AlwaysReplace, "a1b2c3**d4e5f6f-", "a1b2c3.d4e5f6d4"},
    };
    Testing::TestApp app;
    // When the decider restates its wish, only the new value is reported, so "a5" and then "a9"
    // give "a59". On a tie after "a" leaves, less picks the later entry "c8", and less_equal the
    // earlier "b8".
    for (const auto& [rule, steps, expected] : cases) {
        std::string calls;
        InfluenceReceiver<int> receiver(
            rule, [&](int value) { calls += std::to_string(value); }, [&](std::string_view id, int) { calls += id; },
            [&] { calls += '.'; });
        // Each step is two characters: an id and then a digit or a sign.
        for (std::size_t i = 0; i < steps.size(); i += 2) {
            if (steps[i] == '*')
                receiver.RemoveAllInfluences();
            else if (steps[i + 1] == '-')
                receiver.RemoveInfluence(steps.substr(i, 1));
            else
                receiver.AddInfluence(steps.substr(i, 1), steps[i + 1] - '0');
        }
        EXPECT_EQ(calls, expected) << steps;
    }
}

TEST(TimeScaler, HoldsAFreezeForRealSecondsAndFallsBackToTheLowestRequest) {
    Testing::TestApp app;
    TimeScaler::SetTimeScale("slow", 0.5f);
    // The duration has to run on unscaled time, since a scale of 0 would otherwise never let it
    // end.
    TimeScaler::SetTimeScaleForDuration("freeze", 0, 2);
    app.RunFor(1.9f);
    EXPECT_EQ(Time::Scale(), 0);
    app.RunFor(0.2f);
    // The slower request was kept during the freeze, so the scale returns to 0.5 and not to 1.
    EXPECT_EQ(Time::Scale(), 0.5f);
    TimeScaler::RemoveTimeScaleControl("slow");
    EXPECT_EQ(Time::Scale(), 1);
}

TEST(TimeScaleHolder, HoldsTheScaleWhileItsObjectIsActive) {
    Testing::TestApp app;
    const auto holder = app.Spawn<TimeScaleHolder>("components: [!PavroKit::TimeScaleHolder { controllerId: screen }]");
    // No scale is given in the YAML, and the holder's default stops time.
    EXPECT_EQ(Time::Scale(), 0);
    holder->Owner()->SetActive(false);
    EXPECT_EQ(Time::Scale(), 1);
    // Activated again so that the destruction has a request to withdraw; the step lets it take
    // effect before the check.
    holder->Owner()->SetActive(true);
    Engine::Destroy(holder->Owner());
    app.Step();
    EXPECT_EQ(Time::Scale(), 1);
}

}
