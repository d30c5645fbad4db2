/*
 * Checks when components are called back, how scenes replace one another and how objects are found
 * and moved in the hierarchy. Small fixture components write each callback into one shared
 * journal, and a test compares the text with the exact expected order. Taking the journal also
 * empties it, so each comparison covers only what happened since the last one.
 */
#include "engine/ui/ErrorScreen.h"
#include "kit/TestApp.h"

#include <gmock/gmock.h>

using namespace Engine;
using Testing::TestApp;

namespace LifeCycleFixture {

std::string journal;

void Note(std::string_view what) {
    journal.append(journal.empty() ? "" : " ").append(what);
}

std::string TakeJournal() {
    return std::exchange(journal, {});
}

// Journals each life cycle callback as name.step. The note comes before the reaction, so whatever
// a reaction sets off is journaled after it.
class Probe : public Component {
    ENGINE_TYPE(Probe, Component);

public:
    Callback<std::string_view> reaction;

private:
    void Record(std::string_view step) {
        Note(fmt::format("{}.{}", Name(), step));
        reaction(step);
    }
    void OnCreated() override { Record("created"); }
    void OnEnabled() override { Record("enabled"); }
    void OnStarted() override { Record("started"); }
    void OnDisabled() override { Record("disabled"); }
    void OnDestroyed() override { Record("destroyed"); }
};

class Ticker : public Component {
    ENGINE_TYPE(Ticker, Component);

public:
    Callback<> onFrame;

private:
    void FrameUpdate() override {
        Note(Name());
        onFrame();
    }
};

class Clockwork final : public Ticker {
    ENGINE_TYPE(Clockwork, Ticker);

    // Passes through three waits in turn, leaving a mark after each, to show where in a frame each
    // kind of wait resumes.
    Routine Run() {
        co_await PhysicsStep();
        Note("afterPhysics");
        co_await EndOfFrame();
        Note("endOfFrame");
        co_await NextFrame();
        Note("routine");
    }
    void OnStarted() override { StartRoutine(Run()); }
    // The step length is part of the note, so a test sees the fixed physics step and not the
    // frame's length.
    void PhysicsUpdate() override { Note(fmt::format("physics{}", Time::Delta())); }
    void LateFrameUpdate() override { Note("late"); }
};

ENGINE_DESCRIBE(Probe) {}
ENGINE_DESCRIBE(Ticker) {}
ENGINE_DESCRIBE(Clockwork) {}

// A has an active child B and an inactive child Off. Off never shows up in the expected journals,
// which proves that inactive objects get no callbacks.
constexpr std::string_view family = R"(
name: A
components: [!LifeCycleFixture::Probe {}]
children:
  - { name: B, components: [!LifeCycleFixture::Probe {}] }
  - { name: Off, active: false, components: [!LifeCycleFixture::Probe {}] })";

class LifeCycle : public testing::Test {
    // The journal is a global, so notes left over from an earlier test must go before the next one
    // starts.
    void SetUp() override { journal.clear(); }
};

TEST_F(LifeCycle, CallbacksRunInsideTheCallDownTheChildren) {
    TestApp app;
    const auto a = app.Spawn(family);
    EXPECT_EQ(TakeJournal(), "A.created A.enabled B.created B.enabled");
    // Two frames but one start each: the start comes with the first frame and is not repeated, not
    // even after the object is switched off and on below.
    app.Step(2);
    EXPECT_EQ(TakeJournal(), "A.started B.started");
    a->SetActive(false);
    a->SetActive(true);
    app.Step();
    EXPECT_EQ(TakeJournal(), "A.disabled B.disabled A.enabled B.enabled");

    Destroy(a);
    // A second call changes nothing: the journal below holds a single teardown. The reference also
    // stays valid until the next frame, where the callbacks run.
    Destroy(a);
    EXPECT_TRUE(a);
    app.Step();
    EXPECT_EQ(TakeJournal(), "A.disabled B.disabled A.destroyed B.destroyed");
}

TEST_F(LifeCycle, ADestroyedObjectIsNoneButStaysAKey) {
    TestApp app;
    const auto a = app.Spawn(family);
    const auto b = a->FindChild("B")->GetComponent<Probe>();
    // Runs while the family is being torn down. The parent's component must still be reachable
    // from the child's last callbacks, and destroying the child again from there must do no harm.
    b->reaction = [&](std::string_view step) {
        EXPECT_TRUE(a->GetComponent<Probe>()) << step;
        Destroy(b->Owner());
    };
    const std::unordered_set<Ref<SceneObject>> keys{a};
    Destroy(a, 0.5f);
    app.RunFor(0.4f);
    EXPECT_TRUE(a);
    // The two runs add up to 0.6 seconds, past the delay of 0.5.
    app.RunFor(0.2f);
    EXPECT_FALSE(a);
    EXPECT_THROW(a->Name(), MissingReference);
    // The reference now tests as empty, yet it keeps its hash and equality, so containers keyed by
    // it go on working. A newly spawned object does not match it.
    EXPECT_TRUE(keys.contains(a));
    EXPECT_FALSE(keys.contains(app.Spawn(family)));
}

TEST_F(LifeCycle, ADestroyedComponentLeavesLookupsAtOnce) {
    TestApp app;
    const auto a = app.Spawn(family);
    Destroy(a->GetComponent<Probe>());
    EXPECT_FALSE(a->GetComponent<Probe>());
    // Only B's component is left, since Off is inactive and not counted. The search below includes
    // inactive objects and so finds two.
    EXPECT_EQ(a->GetComponentsInChildren<Component>().size(), 1u);
    EXPECT_EQ(Scenes::FindAll<Probe>(Inactive::Include).size(), 2u);
    app.Step();
    EXPECT_TRUE(a->Components().empty());
}

TEST_F(LifeCycle, AFrameHasItsOrderAndPhysicsStandsAtScaleZero) {
    TestApp app;
    SceneObject::Create("frame")->AddComponent<Clockwork>();
    app.Step(2, 0.025f);
    // The first frame ends with endOfFrame. Each frame of 0.025 has room for one physics step of
    // 0.02. NextFrame resumes after the frame update and before the late one.
    EXPECT_EQ(TakeJournal(), "physics0.02 afterPhysics frame late endOfFrame physics0.02 frame routine late");
    Time::SetScale(0);
    app.Step(1, 0.1f);
    EXPECT_EQ(TakeJournal(), "frame late");
}

TEST_F(LifeCycle, FrameCallsFollowTheOrderOfEnablingAndSurviveAnException) {
    TestApp app;
    const auto a = SceneObject::Create("a")->AddComponent<Ticker>();
    const auto b = SceneObject::Create("b")->AddComponent<Ticker>();
    const auto c = SceneObject::Create("c")->AddComponent<Ticker>();
    // Enabling again puts a behind the others, so the order becomes b, c, a.
    a->SetEnabled(false);
    a->SetEnabled(true);
    // Switches c off before its turn in the same frame, then throws through an empty reference. c
    // must be skipped, and a must still be called.
    b->onFrame = [&] {
        c->SetEnabled(false);
        Ref<Ticker>()->SetEnabled(false);
    };
    app.Step();
    EXPECT_EQ(TakeJournal(), "b a");
    EXPECT_EQ(app.TakeErrors("Exception in b (LifeCycleFixture::Ticker): an empty reference"), 1);
}

TEST_F(LifeCycle, ScenesSwitchBeforeTheNextFrameAndSpareWhatIsKept) {
    using enum StartupPhase;
    // Doubled braces are how fmt writes a single one; only the name is filled in.
    const auto scene = [](std::string_view name) {
        return fmt::format("children: [{{ name: {}, components: [!LifeCycleFixture::Probe {{}}] }}]", name);
    };
    // The plus turns the lambda into a plain function pointer. It runs at Registration, before the
    // first scene loads, which is why loaded0 is journaled although this hook is listed last.
    const auto listen = +[] {
        Scenes::OnLoaded().Add([](const SceneInfo& info, LoadMode) { Note(fmt::format("loaded{}", info.buildIndex)); });
        Scenes::OnUnloaded().Add([] { Note("unloaded"); });
        SceneObject::Create("Kept")->KeepAcrossScenes();
    };
    TestApp app({.files = {{"project.yaml", "scenes: [One, Two]"},
                           {"One.scene.yaml", scene("A")},
                           {"scenes/Two.scene.yaml", scene("B")}},
                 .hooks = {{AfterFirstScene, [] { Note("after"); }}, {Registration, listen}}});
    app.Step();
    EXPECT_EQ(TakeJournal(), "A.created A.enabled loaded0 after A.started");

    const auto load = Scenes::LoadAsync("Two");
    // Holds the finished load back: progress stands at 0.9 and the old scene keeps running until
    // activation is allowed.
    load->AllowActivation(false);
    app.Step(3);
    EXPECT_EQ(load->Progress(), 0.9f);
    load->AllowActivation(true);
    app.Step();
    // The old scene is gone completely before the first object of the new one is created.
    EXPECT_EQ(TakeJournal(), "A.disabled A.destroyed unloaded B.created B.enabled loaded1 B.started");
    EXPECT_TRUE(Scenes::FindObject("Kept"));

    Scenes::Load(0, LoadMode::Additive);
    app.Step();
    Scenes::UnloadAsync("One");
    // A load that fails must leave the running scene alone: the journal shows One being unloaded
    // as asked, but nothing about B.
    Scenes::Load(7);
    app.Step();
    EXPECT_EQ(TakeJournal(), "A.created A.enabled loaded0 A.started A.disabled A.destroyed unloaded");
    EXPECT_EQ(app.TakeErrors("There is no scene 'build index 7'"), 1);
    EXPECT_EQ(ErrorScreen::Text(), "The game cannot go on:\n\nThere is no scene 'build index 7'");
    EXPECT_TRUE(Scenes::FindObject("Error Screen/Problem"));
}

TEST(Hierarchy, AnObjectIsFoundNearestTheRootAndActiveUnlessInactiveOnesAreAskedFor) {
    TestApp app;
    // A shelf put away with its box; a crate with a box deep inside, whose lid is on, and one just below it, whose lid
    // is off.
    const auto shelf =
        app.Spawn("{ name: Shelf, active: false, children: [{ name: Box, children: [{ name: Lid }] }] }");
    const auto crate = app.Spawn(R"({ name: Crate, children: [
        { name: Inner, children: [{ name: Box, children: [{ name: Lid }] }] },
        { name: Box, children: [{ name: Lid, active: false }] }] })");
    const auto deepBox = crate->FindChild("Inner/Box");
    const auto nearBox = crate->Child(1);

    // The crate's own box is one level down and the inner one two, so depth decides. The shelf's
    // box is just as near but inactive.
    EXPECT_EQ(Scenes::FindObject("Box"), nearBox);
    EXPECT_EQ(Scenes::FindObject("Box", Inactive::Include), shelf->Child(0));
    // The first box whose lid is on; with inactive ones, the first box that has a lid at all.
    EXPECT_EQ(Scenes::FindObject("Box/Lid"), deepBox->Child(0));
    EXPECT_EQ(Scenes::FindObject("Box/Lid", Inactive::Include), shelf->FindChild("Box/Lid"));
    // A path may start at any depth; it need not begin with a root's name.
    EXPECT_EQ(Scenes::FindObject("Inner/Box/Lid"), deepBox->Child(0));

    deepBox->SetActive(false);
    // One lid is off itself, one is under the box just switched off and one is on the inactive
    // shelf.
    EXPECT_EQ(Scenes::FindObject("Box/Lid"), nullptr);
    shelf->SetActive(true);
    EXPECT_EQ(Scenes::FindObject("Box"), shelf->Child(0));
    EXPECT_EQ(Scenes::FindObject("Box/Lid"), shelf->FindChild("Box/Lid"));
    EXPECT_EQ(Scenes::FindObject("Nowhere"), nullptr);
}

TEST(Hierarchy, ReparentingKeepsOnePlacementAndMakesTheChildLast) {
    TestApp app;
    const auto parent = app.Spawn("{ position: [1, 0, 0], rotation: [0, 90, 0], scale: 2, children: [{}, {}] }");
    const auto child = parent->Child(0);
    child->SetLocalPosition({0, 0, 1});
    // Setting the parent it already has still moves the child behind its sibling.
    child->SetParent(parent);
    EXPECT_EQ(child->SiblingIndex(), 1);
    // The local (0, 0, 1) is scaled to 2, turned by 90 degrees onto x and moved by 1, giving (3,
    // 0, 0).
    EXPECT_NEAR(glm::distance(child->Position(), {3, 0, 0}), 0, 1e-5);

    child->SetParent(nullptr, Keep::WorldPlacement);
    EXPECT_NEAR(glm::distance(child->LocalPosition(), {3, 0, 0}), 0, 1e-5);
    EXPECT_EQ(child->LocalScale(), Vec3(2));
    child->SetParent(parent, Keep::LocalPlacement);
    // The local (3, 0, 0) is kept this time: scaled to 6, turned onto -z and moved by 1, it gives
    // (1, 0, -6).
    EXPECT_NEAR(glm::distance(child->Position(), {1, 0, -6}), 0, 1e-5);

    // This would close a loop in the hierarchy, so it is refused with an error.
    parent->SetParent(child);
    EXPECT_EQ(app.TakeErrors("cannot become a child"), 1);
}

}
