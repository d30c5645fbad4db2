/*
 * Builds groups of conditions from YAML text and checks when they hold and how often they report
 * it. Holder carries the group under test, and the fixture counts its satisfaction callbacks. Some
 * tests ask a group once with Evaluate; others activate it and let events, value changes or frames
 * drive it. The last two cover users of conditions: a lock that saves its state and a component
 * that switches objects.
 */
#include "core/conditions/Lock.h"
#include "core/detectors/KFieldOfView.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using Testing::TestApp;

namespace ConditionTests {

class Holder final : public Component {
    ENGINE_TYPE(Holder, Component);

public:
    ConditionsGroup group;
    Event<> onPoked;
};

ENGINE_DESCRIBE(Holder) {
    ENGINE_FIELD(group);
    ENGINE_FIELD(onPoked);
}

class Conditions : public testing::Test {
protected:
    // Far is 5 away from the holder's own position, as 3 and 4 are the short sides of a right
    // triangle; the distance cases rely on this.
    Ref<Holder> Spawn(std::string_view group) {
        const auto holder = app.Spawn<Holder>(fmt::format(R"(
children: [{{ name: Far, position: [0, 3, 4] }}]
components: [!ConditionTests::Holder {{ group: {} }}])",
                                                          group));
        holder->group.SetOnSatisfied([this] { ++satisfactions; });
        return holder;
    }

    static Ref<ScriptableFloat> Level() { return Engine::Resources::Load<ScriptableFloat>("Level"); }

    int satisfactions = 0;
    // Declared after the counter, so the app and its holders are destroyed while the counter still
    // exists.
    TestApp app{{.files = {{"Level.asset.yaml", "!PavroKit::ScriptableFloat {}"}, {"Shop.asset.yaml", R"(!PavroKit::Lock
id: shop
unlockConditions: [!PavroKit::ScriptableFloatCondition { scriptableFloat: Level, relation: GreaterThan, value: 2 }])"}}}};
};

TEST_F(Conditions, AskedOnce) {
    const std::string yes = "!PavroKit::ChanceCondition { value: 1 }";
    const std::string no = "!PavroKit::ChanceCondition { value: 0 }";
    const std::string distance = "[!PavroKit::DistanceCondition { targetA: '@', targetB: '@Far', relation: LessThan, ";
    // An empty group holds, and so does a float condition without a float. Distances are compared
    // squared unless told otherwise: 25 is not less than 6, but 5 is.
    const std::pair<std::string, bool> cases[] = {
        {"[]", true},
        {"[" + yes + "," + yes + "]", true},
        {"[" + yes + "," + no + "]", false},
        {"{ satisfactionRequirement: Any, conditions: [" + no + "," + yes + "," + yes + "] }", true},
        {"{ satisfactionRequirement: None, conditions: [" + no + "] }", true},
        {"{ satisfactionRequirement: None, conditions: [" + no + "," + yes + "] }", false},
        {"[!PavroKit::ConditionsGroup [" + yes + "], !PavroKit::ScriptableFloatCondition {}]", true},
        {distance + "distance: 6 }]", false},
        {distance + "distance: 6, useSquaredDistance: false }]", true},
    };
    for (const auto& [group, holds] : cases) {
        satisfactions = 0;
        const auto holder = Spawn(group);
        EXPECT_EQ(holder->group.Evaluate(), holds) << group;
        // A second call must give the same answer and report again, hence 2 for a group that
        // holds.
        EXPECT_EQ(holder->group.Evaluate(), holds) << group;
        EXPECT_EQ(satisfactions, holds ? 2 : 0) << group;
    }
}

TEST_F(Conditions, AChildThatPassesTwiceDoesNotStandInForAnother) {
    const auto holder = Spawn(R"([
        !PavroKit::ScriptableFloatCondition { scriptableFloat: Level, value: 1, activelyListen: true },
        !PavroKit::EventListenerCondition
          { trackEvent: { Target: '@', ComponentName: Holder, EventName: onPoked, selectedType: Void } }])");
    // Before activation the check fails and logs an error instead of judging the children.
    EXPECT_FALSE(holder->group.Check());
    EXPECT_EQ(app.TakeErrors("Condition isn't initialized"), 1);

    holder->group.Activate(false);
    // The float condition passes, fails and passes again. Two passes by one child must not count
    // as both children being satisfied.
    for (const float level : {1.f, 0.f, 1.f}) {
        Level()->Set(level);
        holder->group.Check();
    }
    EXPECT_EQ(satisfactions, 0);
    holder->onPoked.Raise();
    // The first raise completed the group, which then went inactive and stopped listening, so this
    // one changes nothing.
    holder->onPoked.Raise();
    EXPECT_EQ(satisfactions, 1);
    EXPECT_FALSE(holder->group.IsActive());
    EXPECT_FALSE(holder->onPoked.HasListeners());
}

TEST_F(Conditions, TickingEndsWithSatisfactionDeactivationOrItsHolder) {
    const auto start = [this] {
        const auto holder = Spawn("[!PavroKit::TimeElapsedCondition { time: 1, activelyCheck: true }]");
        holder->group.Activate(false);
        // A second activation must not start a second round of ticking, or the one group left
        // would report twice.
        holder->group.Activate(false);
        return holder;
    };
    // Three groups start, but one is deactivated and one loses its holder, so a single
    // satisfaction is expected.
    start();
    start()->group.Deactivate();
    Engine::Destroy(start()->Owner());

    app.Step(59);
    EXPECT_EQ(satisfactions, 0);
    // The limits of 59 and 63 steps leave a few frames of slack around the moment the time is up.
    app.Step(4);
    EXPECT_EQ(satisfactions, 1);
    app.Step(100);
    EXPECT_EQ(satisfactions, 1);
}

TEST_F(Conditions, ASightingSatisfiesOnlyWhileActive) {
    const auto holder = app.Spawn<Holder>(R"(
components:
  - !PavroKit::KFieldOfView {}
  - !ConditionTests::Holder { group: [!PavroKit::InSightCondition { fieldOfView: '@' }] })");
    const Event<>& sighted = holder->GetComponent<KFieldOfView>()->OnSomeoneSighted;

    EXPECT_FALSE(holder->group.Evaluate());
    // Evaluating an inactive group must not leave it subscribed to the sighting event.
    EXPECT_FALSE(sighted.HasListeners());
    holder->group.Activate(true);
    sighted.Raise();
    EXPECT_TRUE(holder->group.WasSatisfied());
}

TEST_F(Conditions, ALockFollowsItsConditionsBothWaysAndAcrossLaunches) {
    std::string changes;
    const auto load = [&] {
        const auto lock = Engine::Resources::Load<Lock>("Shop");
        lock->OnUnlockedStateChange().Add([&](bool unlocked) { changes += unlocked ? '+' : '-'; });
        return lock;
    };

    auto lock = load();
    EXPECT_FALSE(lock->IsUnlocked());
    Level()->Set(3);
    EXPECT_TRUE(lock->IsUnlocked());
    // Asked twice on purpose: the change is announced once, as the single '+' in changes shows.
    EXPECT_TRUE(lock->IsUnlocked());

    // Lets go of the old lock so that the one loaded after the restart has to read the saved
    // state.
    lock = nullptr;
    app.Restart();
    EXPECT_EQ(Engine::Store::GetInt("LOCK_shop_IS_UNLOCKED"), 1);
    lock = load();
    Level()->Set(0);
    // A lock that was saved as open closes again when its condition fails. Loading the open state
    // announces nothing, so changes is "+-".
    EXPECT_FALSE(lock->IsUnlocked());
    EXPECT_EQ(Engine::Store::GetInt("LOCK_shop_IS_UNLOCKED", -1), 0);
    EXPECT_EQ(changes, "+-");
}

TEST_F(Conditions, ObjectsAreSwitchedOnCreation) {
    // The digits are the active states of A and B, which both start active. A met condition gives
    // "10"; an unmet one leaves "11", or with revert does the opposite, "01".
    for (const auto& [chance, revert, expected] : {std::tuple(1, false, "10"), {0, false, "11"}, {0, true, "01"}}) {
        const auto root = app.Spawn(fmt::format(R"(
children: [{{ name: A }}, {{ name: B }}]
components:
  - !PavroKit::ActivateBasedOnConditions
    targetsToActivate: ['@A']
    targetsToDeactivate: ['@B']
    conditions: [!PavroKit::ChanceCondition {{ value: {} }}]
    revertStatesIfNotMet: {})",
                                                chance, revert));
        EXPECT_EQ(fmt::format("{:d}{:d}", root->Child(0)->IsActiveSelf(), root->Child(1)->IsActiveSelf()), expected);
    }
}

}
