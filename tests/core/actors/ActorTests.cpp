/*
 * Spawns actors from short YAML texts, steps a TestApp frame by frame and compares what the
 * fixtures recorded. Host notes its play hooks as words and Probe its life-cycle calls as letters,
 * so one string comparison checks both which calls came and in what order. The tests of the play
 * rules and of allocation share one scene text, probedHost. The remaining tests cover cached
 * components, layer changers, the component registry and the modules that work on scriptable
 * floats.
 */
#include "core/actors/ActorObjectReferencesModule.h"
#include "core/actors/ComponentProvider.h"
#include "core/routines/EmptyComponent.h"
#include "core/variables/ScriptableFloat.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

namespace ActorFixtures {

using namespace PavroKit;
using Testing::TestApp;

/// Notes each life-cycle call as one letter.
class Probe : public PavroActorModule {
    ENGINE_TYPE(Probe, PavroActorModule);

public:
    // Asks for FrameUpdate alone, which is why LateFrameUpdate below counts as a failure.
    bool UseUpdate() const override { return true; }

    std::string calls;
    int frames = 0;

private:
    // The '?' would show in the compared string if the module were initialized before its actor
    // was set.
    void OnInitialize() override { calls += actor ? 'i' : '?'; }
    void OnEnabled() override { calls += '+'; }
    void OnDisabled() override { calls += '-'; }
    void OnControllerStart() override { calls += 's'; }
    // Goes to the log rather than into calls, because the test reads it after the host has been
    // destroyed.
    void OnDestroyed() override { Engine::Log::Info("probe destroyed"); }
    void FrameUpdate() override { ++frames; }
    void LateFrameUpdate() override { ADD_FAILURE() << "It did not ask for this call"; }
};
ENGINE_DESCRIBE(Probe) {}

// Adds nothing of its own; it is there so that lookups by Probe also have a derived type to match.
class SubProbe : public Probe {
    ENGINE_TYPE(SubProbe, Probe);
};
ENGINE_DESCRIBE(SubProbe) {}

// Each word ends in a space, so the expected strings in the tests must end in one too.
class Host : public PavroActor {
    ENGINE_TYPE(Host, PavroActor);

public:
    std::string hooks;

private:
    void OnPlay() override { hooks += "play "; }
    void OnStop() override { hooks += "stop "; }
    void OnPause() override { hooks += "pause "; }
    void OnResume() override { hooks += "resume "; }
    void OnResumeIntoPlay() override { hooks += "into "; }
};
ENGINE_DESCRIBE(Host) {}

// The "~" is a YAML null, so the module list starts with an empty entry that has to be tolerated.
// SubProbe stands before Probe, and the lookup by base type relies on that order.
constexpr std::string_view probedHost =
    "components: [!ActorFixtures::Host { modules: [~, !ActorFixtures::SubProbe {}, !ActorFixtures::Probe {}] }]";

TEST(ModularComponent, DrivesItsModulesOnlyWhileItPlays) {
    TestApp app;
    const auto host = app.Spawn<Host>(probedHost);
    Probe* probe = host->GetModule<Probe>();
    // A lookup by type also matches derived modules and returns the first in list order, here the
    // SubProbe.
    EXPECT_EQ(probe, host->GetModule<SubProbe>());
    EXPECT_EQ(host->GetModules<Probe>().size(), 2u);
    // The common base type finds nothing, although both modules derive from it.
    EXPECT_FALSE(host->GetModule<PavroActorModule>());

    // Two frames run here, none of the five during the pause and one after the last enabling,
    // which makes the 3 expected below.
    app.Step(2);
    host->Pause("hit");
    app.Step(5);
    host->Resume("hit");
    // Switching the component off and on gives the same "-+" as the pause did, and 's' is not
    // repeated: "i+s", then "-+" twice.
    host->SetEnabled(false);
    host->SetEnabled(true);
    app.Step();
    EXPECT_EQ(probe->calls, "i+s-+-+");
    EXPECT_EQ(probe->frames, 3);

    Engine::Destroy(host->Owner());
    app.Step();
    // One line from each of the two modules; the empty entry adds none.
    EXPECT_EQ(app.CountLines("probe destroyed"), 2);
}

// Pauses are held by id: in "abA" b still holds the host, while in "aaA" the repeated a counts
// once and a single resume ends it. A stop during a pause, as in "aSA", logs nothing and the host
// plays again on resume, but after "SaA" it stays stopped. Resuming with an id that holds no
// pause, as in "aB", changes nothing.
TEST(ModularComponent, FollowsThePlayContract) {
    // P plays, S stops, a and b pause, A and B resume.
    const std::tuple<std::string_view, std::string_view, bool> cases[] = {
        {"abA", "pause ", false},          {"abAB", "pause resume ", true}, {"aaA", "pause resume ", true},
        {"aPA", "pause play into ", true}, {"SaA", "stop pause ", false},   {"aSA", "pause resume ", true},
        {"aB", "pause ", false},           {"PSS", "stop ", false},
    };
    TestApp app;
    for (const auto& [steps, hooks, playing] : cases) {
        const auto host = app.Spawn<Host>(probedHost);
        // Drops what spawning logged, so that the strings cover the steps alone.
        host->hooks.clear();
        for (const char step : steps) {
            // P and S have to be picked out first; as capitals they would otherwise end up as a
            // resume of b.
            if (step == 'P' || step == 'S')
                step == 'P' ? host->Play() : host->Stop();
            else if (std::islower(step))
                host->Pause(step == 'a' ? "a" : "b");
            else
                host->Resume(step == 'A' ? "a" : "b");
        }
        EXPECT_EQ(host->hooks, hooks) << steps;
        EXPECT_EQ(host->IsPlaying(), playing) << steps;
        EXPECT_EQ(host->GetModule<Probe>()->IsEnabled(), playing) << steps;
    }
}

TEST(PavroActor, AllocatesNothingOnceWarm) {
    TestApp app;
    const auto host = app.Spawn<Host>(probedHost);
    // Puts the host in its own cache, so that the GetCachedComponent call below has an entry to
    // find.
    host->CacheComponent(host);
    const auto live = [&] {
        // A copy of an id this long would not fit a string's inline buffer, so copying it into a
        // string would show up as an allocation.
        host->Pause("an id that is too long for a short string");
        host->Resume("an id that is too long for a short string");
        host->AddLayerChanger("changeActorLayerRunningTask", 3);
        host->RemoveLayerChanger("changeActorLayerRunningTask");
        // Registering is undone two lines down, as are the pause and the layer changer above, so
        // each run starts from the same state.
        ComponentProvider::RegisterComponent(host);
        ComponentProvider::GetComponent<Host>(host->Owner())->GetCachedComponent<PavroActor>();
        ComponentProvider::UnregisterComponent(host);
        app.Step();
    };
    // The warm-up runs let containers and caches grow before the counter exists; only the third
    // run is measured.
    live();
    live();
    const Testing::AllocationCounter allocations;
    live();
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(PavroActor, CachesComponentsAndChangesLayersBeforeItIsCreated) {
    TestApp app;
    // The object starts inactive, so the lookups and the first layer changer below come before it
    // has ever been active.
    const auto actor = app.Spawn<PavroActor>(R"(
active: false
layer: 2
components:
  - !PavroKit::PavroActor { cachedComponents: ["@Child:Host", "@:PavroActor"] }
  - !PavroKit::EmptyComponent {}
children: [{ name: Child, components: [!ActorFixtures::Host {}] }]
)");
    // Child's Host is a PavroActor as well and is listed first, yet the entry whose own type is
    // the one asked for wins.
    EXPECT_EQ(actor->GetCachedComponent<PavroActor>(), actor);
    EXPECT_EQ(actor->GetCachedComponent<ModularComponent>()->Name(), "Child");
    // EmptyComponent is on the object but not in the list: the first request logs a failure and
    // the second is answered silently. CoroutinePlayer is not there at all, so both requests log,
    // which gives the counts 1 and 2.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(actor->GetCachedComponent<EmptyComponent>());
        EXPECT_FALSE(actor->GetCachedComponent<CoroutinePlayer>());
    }
    EXPECT_EQ(app.CountLines("Failed to get component PavroKit::EmptyComponent"), 1);
    EXPECT_EQ(app.CountLines("Failed to get component PavroKit::CoroutinePlayer"), 2);

    actor->AddLayerChanger("a", 8);
    actor->Owner()->SetActive(true);
    actor->AddLayerChanger("b", 9);
    // Removing the older changer leaves the newer one's 9 in force; once the last is gone, the
    // layer 2 from the scene text returns.
    actor->RemoveLayerChanger("a");
    EXPECT_EQ(actor->Owner()->Layer(), 9);
    actor->RemoveLayerChanger("b");
    EXPECT_EQ(actor->Owner()->Layer(), 2);
}

TEST(ComponentProvider, AnswersFromItsRegistryUntilASceneUnloads) {
    TestApp app({.files = {{"Next.scene.yaml", "children: []"}}, .hooks = {&ComponentProvider::Initialize}});
    const auto host =
        app.Spawn<Host>(R"(components: [!ActorFixtures::Host { componentProviderCachedComponents: ["@:Host"] }])");
    // Lets the host outlive the scene change, so that the final check is about the registry and
    // not about a destroyed component.
    host->Owner()->KeepAcrossScenes();
    const auto misses = [&] { return app.CountLines("Getting component in a normal way"); };

    EXPECT_EQ(ComponentProvider::GetComponent<Host>(host->Owner()), host);
    EXPECT_EQ(misses(), 0);
    // The interface was not registered in the scene text, so the first request takes the slow way
    // and logs it; the second is answered from the registry, and the count stays 1.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ComponentProvider::GetComponent<IPavroPlayable>(host->Owner()), host);
    EXPECT_EQ(misses(), 1);
    ComponentProvider::RegisterComponent(host);
    EXPECT_EQ(app.TakeErrors("it was registered before"), 1);

    Engine::Scenes::Load("Next");
    app.Step();
    // Loading the scene emptied the registry, so there is nothing left to unregister, although the
    // host lives on.
    EXPECT_FALSE(ComponentProvider::UnregisterComponent(host));
}

TEST(ActorModules, TieFloatsSumPowerAndHandOutReferences) {
    const std::string variable = "!PavroKit::ScriptableFloat {}";
    TestApp app(
        {.files = {{"Main.asset.yaml", variable}, {"Follower.asset.yaml", variable}, {"Power.asset.yaml", variable}}});
    const auto actor = app.Spawn<PavroActor>(R"(
components:
  - !PavroKit::PavroActor
    modules:
      - !PavroKit::ActorObjectReferencesModule { references: [{ key: main, value: Main }] }
      - !PavroKit::TieScriptableFloatsModule { main: Main, follower: Follower, followType: TrackAdditionAndSubtraction }
      - !PavroKit::CombatPowerCalculatorModule
        output: Power
        contributers: [{ scriptableFloat: Main, formula: !PavroKit::LinearFormula { a: 1, b: 2 } }]
)");
    const auto references = actor->GetModule<ActorObjectReferencesModule>();
    // The key exists, but its object is not of the type asked for, so the answer is null.
    EXPECT_FALSE(references->GetObject<SceneObject>("main"));
    const auto main = references->GetObject<ScriptableFloat>("main");
    const auto power = Engine::Resources::Load<ScriptableFloat>("Power");

    main->Add(5);
    // The formula works as a + b * x: 1 + 2 * 5 = 11.
    EXPECT_EQ(power->Value(), 11);
    actor->Pause("test");
    // The follower keeps tracking during the pause, 0 + 5 - 3 = 2, and ignores Set. The power
    // stays at 11 until the resume, which brings it up to date: 1 + 2 * 50 = 101.
    main->Deduct(3);
    main->Set(50);
    EXPECT_EQ(Engine::Resources::Load<ScriptableFloat>("Follower")->Value(), 2);
    EXPECT_EQ(power->Value(), 11);
    actor->Resume("test");
    EXPECT_EQ(power->Value(), 101);
}

}
