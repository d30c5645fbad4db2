/*
 * Tests small components by raising events or calling them and comparing what they report. The
 * event listener, the weighted draw and the lookup by name are checked within one launch. The poke
 * counter and the vibration setting go through Restart and must take up their saved state again.
 */
#include "core/behaviours/RandomWeighted.h"
#include "core/behaviours/RepetitivePokeAction.h"
#include "core/device/DeviceSettings.h"
#include "core/events/AnimationClipEventRedirector.h"
#include "core/events/ListenToEvent.h"
#include "core/settings/PavroSettings.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"

namespace BehaviourFixtures {

using namespace PavroKit;
using Testing::TestApp;

// The listener's text refers to the events by field name, so renaming a field here breaks the
// cases below.
struct Emitter : Component {
    ENGINE_TYPE(Emitter, Component);

    Event<int> number;
    Event<const std::string&> text;
    Event<bool> flag;
    ListenToEvent listener;
};
ENGINE_DESCRIBE(Emitter) {
    ENGINE_FIELD(number);
    ENGINE_FIELD(text);
    ENGINE_FIELD(flag);
    ENGINE_FIELD(listener);
}

TEST(ListenToEvent, ReportsOnlyValuesThatPassItsTest) {
    // The number is how many raised values pass; nullopt means that Initialize must refuse. Of 9,
    // 10 and 11 only 11 is greater than 10, and of "ab" and "ba" only the first ends with b. An
    // int event cannot be listened to as Float.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"EventName: number, selectedType: Int", 3},
        {"EventName: number, selectedType: Int, numberRelation: GreaterThan, numberToCompareAgainst: 10", 1},
        {"EventName: text, selectedType: String, stringRelation: EndsWith, stringToCompareAgainst: b", 1},
        {"EventName: flag, selectedType: Bool, boolRelation: False", 0},
        {"EventName: number, selectedType: Float", std::nullopt},
        {"EventName: missing, selectedType: Void", std::nullopt},
    };
    TestApp app;
    for (const auto& [fields, expected] : cases) {
        const auto emitter = app.Spawn<Emitter>(fmt::format(
            R"(components: [!BehaviourFixtures::Emitter {{ listener: {{ Target: "@", ComponentName: Emitter, {} }} }}])",
            fields));
        int reports = 0;
        EXPECT_EQ(emitter->listener.Initialize([&] { ++reports; }), expected.has_value()) << fields;
        // Also runs after a refused Initialize and must then report nothing.
        emitter->listener.StartListening();
        for (const int number : {9, 10, 11})
            emitter->number.Raise(number);
        for (const char* text : {"ab", "ba"})
            emitter->text.Raise(text);
        emitter->flag.Raise(true);
        emitter->listener.StopListening();
        // 11 passes both number tests, so a listener that was not removed would add a report.
        emitter->number.Raise(11);
        EXPECT_EQ(reports, expected.value_or(0)) << fields;
    }
}

TEST(RandomWeighted, SharesTheRestAmongUnlistedNumbers) {
    TestApp app;
    std::map<int, int> draws;
    for (int i = 0; i < 4000; ++i)
        ++draws[RandomWeighted::PickRandom(1, 3, std::array{WeightedNumber{2, 0.5f}})];
    // Comes before the lookups below, which would themselves insert a missing number.
    EXPECT_EQ(draws.size(), 3u);
    // Number 2 has weight 0.5; the other 0.5 is split between 1 and 3, a quarter of 4000 draws
    // each. The tolerance of 100 is more than three standard deviations, so chance alone rarely
    // fails this.
    EXPECT_NEAR(draws[1], 1000, 100);
    EXPECT_NEAR(draws[2], 2000, 100);

    // A sum slightly above 1 is accepted as rounding, while 1.01 is refused with -1. An empty
    // range gives -1 too, and these two refusals make the two errors.
    EXPECT_EQ(RandomWeighted::PickRandom(1, 2, std::array{WeightedNumber{1, 1.0005f}}), 1);
    EXPECT_EQ(RandomWeighted::PickRandom(1, 2, std::array{WeightedNumber{1, 1.01f}}), -1);
    EXPECT_EQ(RandomWeighted::PickRandom(5, 4, {}), -1);
    EXPECT_EQ(app.TakeErrors().size(), 2u);
}

TEST(RepetitivePokeAction, KeepsCountingAfterARestart) {
    TestApp app;
    std::string calls;
    for (int launch = 0; launch < 2; ++launch) {
        const auto action = app.Spawn<RepetitivePokeAction>("components: [!PavroKit::RepetitivePokeAction { id: x }]");
        action->OnFirstAction.Add([&] { calls += 'F'; });
        action->OnAction.Add([&] { calls += 'A'; });
        for (int poke = 0; poke < 4; ++poke) {
            // The dot goes in before the poke, so letters stand behind the poke that caused them.
            calls += '.';
            action->Poke();
        }
        app.Restart();
    }
    // The action comes on pokes 1, 4 and 7. Poke 5 is the first of the second launch: the count
    // goes on there, and F does not come again.
    EXPECT_EQ(calls, ".FA...A...A.");
    EXPECT_EQ(Engine::Store::GetInt("POKES_x"), 8);
}

TEST(AnimationClipEventRedirector, FindsItsEventsByName) {
    TestApp app;
    const auto redirector = SceneObject::Create("Model")->AddComponent<AnimationClipEventRedirector>();
    EXPECT_EQ(redirector->GetEvent("Event10"), &redirector->OnEvent10);
    EXPECT_FALSE(redirector->GetEvent("Event11"));
}

TEST(PavroVibration, RemembersThePlayersChoiceOverTheDefault) {
    // The default says muted, so the false read after the restart can only be the saved choice.
    TestApp app({.files = {{"Pavro Settings/V.asset.yaml", "!PavroKit::VibrationSettings { MutedByDefault: true }"}},
                 .hooks = {&PavroSettings::Initialize, &PavroVibration::Initialize}});
    EXPECT_TRUE(PavroVibration::IsMuted());
    PavroVibration::SetIsMuted(false);
    app.Restart();
    EXPECT_FALSE(PavroVibration::IsMuted());
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Store::GetInt("PAVROKIT_VIBRATION_ISMUTED", -1), 0);
}

}
