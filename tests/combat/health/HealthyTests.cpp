/*
 * Pins down how a Healthy takes hits, dies, revives, heals, follows its maximum and restores saved
 * health. Most tests attach a Journal to its events, act on it and compare the words noted since
 * the last Take, which checks the order of events as well as the values. SpawnHealthy steps the
 * app once so that the Healthy is initialized. Tests about the time before that spawn it directly
 * and step later.
 */
#include "HealthKit.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/variables/ScriptableFloat.h"

using namespace PavroKit;
using namespace PavroKit::Healthies;
using namespace Testing;

namespace {

/// The events that a `Healthy` raised, as text.
class Journal {
public:
    // The handlers capture this, so a Journal has to stay where it was built for as long as events
    // come.
    explicit Journal(Healthy& healthy) {
        HealthyEvents& events = healthy.Events();
        events.OnInitialize.Add([this] { Note("initialize"); });
        events.OnTakenDamage.Add([this](Healthy&, const HitInfo& hit) { Note(hit.isMissed ? "miss" : "hit"); });
        events.OnHealthChange.Add([this](Healthy&, float health) { Note(fmt::format("health={}", health)); });
        events.OnHeal.Add([this](Healthy&, float gained) { Note(fmt::format("heal={}", gained)); });
        events.OnMaxHealthChange.Add([this](float max) { Note(fmt::format("max={}", max)); });
        events.OnAboutToDie.Add([this] { Note("dying"); });
        events.OnDeath.Add([this] { Note("death"); });
        events.OnRevive.Add([this] { Note("revive"); });
    }

    // Empties the journal too, so the next call returns just what came after this one.
    std::string Take() { return std::exchange(text, ""); }

private:
    void Note(std::string_view word) { text.append(text.empty() ? "" : " ").append(word); }

    std::string text;
};

constexpr std::string_view savedHero = "enableSaveLoad: true, saveLoadID: hero";
// The saveLoadID with the suffix that Healthy adds. Tests use it to read and write the stored
// value directly, so both have to change together.
constexpr std::string_view heroKey = "hero_HEALTHY_CURRENT_HEALTH";

}

TEST(Healthy, DiesAndRevivesInOrder) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, "layer: 3\n" + HealthyWith("deathLayer: 7"));
    Journal journal(*healthy);

    // A hit of 0 and a revival of the living raise no event at all.
    healthy->TakeDamage(Hit(0));
    healthy->Revive(1);
    EXPECT_EQ(journal.Take(), "");

    healthy->TakeDamage(Hit(250));
    healthy->TakeDamage(Hit(1));
    healthy->Heal(10);
    // The hit of 250 stops at 0, and the hit and heal that follow find it dead and add nothing.
    EXPECT_EQ(journal.Take(), "hit health=0 dying death");
    EXPECT_EQ(healthy->Owner()->Layer(), 7);

    healthy->Revive(0.5f);
    EXPECT_EQ(journal.Take(), "revive health=50");
    EXPECT_EQ(healthy->Owner()->Layer(), 3);

    // Ratios of 0, below 0 and above 1 all mean full health.
    for (const float ratio : {0.f, -1.f, 2.f}) {
        healthy->TakeDamage(Hit(250));
        healthy->Revive(ratio);
        EXPECT_EQ(healthy->CurrentHealth(), 100);
    }

    healthy->TakeDamage(Hit(250));
    // On an inactive object a revival is refused with an error, and the Healthy stays dead.
    healthy->Owner()->SetActive(false);
    healthy->Revive(1);
    EXPECT_TRUE(healthy->IsDead());
    EXPECT_EQ(app.TakeErrors("enabled it before reviving"), 1);
}

TEST(Healthy, AVetoLeavesItAliveAtZeroUntilTheNextHit) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, HealthyWith(""));
    const auto veto =
        healthy->Events().OnAboutToDie.Add([](Healthy&, AboutToDieEventArgs& death) { death.SetPreventDeath(true); });

    healthy->TakeDamage(Hit(100));
    EXPECT_FALSE(healthy->IsDead());
    EXPECT_EQ(healthy->CurrentHealth(), 0);

    healthy->Events().OnAboutToDie.Remove(veto);
    // The health is already 0, so this hit has nothing to take but must still bring death.
    healthy->TakeDamage(Hit(1));
    EXPECT_TRUE(healthy->IsDead());
}

TEST(Healthy, AMissIsAnnouncedEvenWithHitEventsOff) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, HealthyWith("events: { EnableOnTakenDamageEvent: false }"));
    Journal journal(*healthy);

    healthy->TakeDamage({10, false, true, false, nullptr, false});
    healthy->TakeDamage(Hit(10));
    // The switch silences the hit but not the miss. 90 after both shows that the miss cost
    // nothing.
    EXPECT_EQ(journal.Take(), "miss health=90");
}

TEST(Healthy, HealsAtOnceAndInWholePointsOverTime) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, HealthyWith(""));
    Journal journal(*healthy);

    healthy->Heal(0);
    healthy->Heal(5);
    // One pair of events for both calls. The heal reports points gained, which are 0 at full
    // health, not the 5 asked for.
    EXPECT_EQ(journal.Take(), "heal=0 health=100");

    healthy->TakeDamage(Hit(50));
    // A duration of 0 heals nothing, or the 55 below would be 65.
    healthy->HealOverTime(10, 0);
    healthy->HealOverTime(10.7f, 1);
    app.RunFor(0.5f);
    // Half of 10.7 is 5.35, of which 5 whole points have arrived. At the end the total is rounded
    // up to 11, hence 61.
    EXPECT_EQ(healthy->CurrentHealth(), 55);
    app.RunFor(1);
    EXPECT_EQ(healthy->CurrentHealth(), 61);
}

TEST(Healthy, FollowsItsMaximum) {
    TestApp app({.files = {{"Max.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 100 }"}}});
    const auto max = Engine::Resources::Load<ScriptableFloat>("Max");
    // Not stepped yet, so the new maximum of 90 is simply what it starts with, and no max event is
    // raised.
    const auto healthy = app.Spawn<Healthy>(HealthyWith("maxHealth: Max"));
    Journal journal(*healthy);

    max->Set(90);
    app.Step();
    EXPECT_EQ(journal.Take(), "initialize health=90");

    healthy->TakeDamage(Hit(10));
    journal.Take();
    max->Set(140);
    max->Set(60);
    max->Set(0);
    // From 80, the raise by 40 + 10 to 140 brings 50 points and gives 130. Lowering cuts the
    // health to the maximum, and at 0 it is empty without dying. The share is then 0 and not the
    // result of 0 / 0.
    EXPECT_EQ(journal.Take(), "max=140 health=130 max=60 health=60 max=0 health=0");
    EXPECT_EQ(healthy->NormalizedHealth(), 0);

    healthy->Owner()->SetActive(false);
    // A change made while the object is inactive has to be caught up with once it is active again.
    max->Set(200);
    healthy->Owner()->SetActive(true);
    EXPECT_EQ(journal.Take(), "max=200 health=200");
}

TEST(Healthy, SavedHealthSurvivesARestartAndAnEarlyHit) {
    TestApp app;
    SpawnHealthy(app, HealthyWith(savedHero))->TakeDamage(Hit(70));
    app.Restart();

    const auto healthy = app.Spawn<Healthy>(HealthyWith(savedHero));
    // Before initialization hits and heals are refused with errors. If they counted, they would
    // overwrite the saved 30.
    healthy->TakeDamage(Hit(5));
    healthy->Heal(1);
    EXPECT_GT(app.TakeErrors("Healthy is not initialized"), 0);
    app.Step();
    EXPECT_EQ(healthy->CurrentHealth(), 30);

    // The next run starts full at whatever maximum it then has.
    healthy->ResetSavedData();
    EXPECT_EQ(healthy->CurrentHealth(), 100);
    EXPECT_FALSE(PavroSaveSystem::HasKey(heroKey));
}

TEST(Healthy, ASavedHealthComesBackAsTheMaximumGrowsBackInTheFrameOfItsLoad) {
    TestApp app({.files = {{"Max.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 100 }"}}});
    const auto max = Engine::Resources::Load<ScriptableFloat>("Max");
    const std::string saved = fmt::format("maxHealth: Max, {}", savedHero);
    PavroSaveSystem::SaveFloat(heroKey, 150);
    const auto healthy = SpawnHealthy(app, HealthyWith(saved));
    Journal journal(*healthy);

    // What adds to the maximum comes back in steps, and only gives back what was saved: a relaunch heals nothing.
    max->Set(120);
    EXPECT_EQ(journal.Take(), "max=120 health=120");
    EXPECT_EQ(PavroSaveSystem::LoadFloat(heroKey), 150) << "kept for a quit before the maximum is whole";
    max->Set(170);
    max->Set(200);
    // At 170 the health stops at the saved 150, and the next raise adds nothing more.
    EXPECT_EQ(journal.Take(), "max=170 health=150 max=200 health=150");
    // From the next frame on, a raise is new, and heals.
    app.Step();
    max->Set(230);
    EXPECT_EQ(journal.Take(), "max=230 health=180");
    EXPECT_EQ(PavroSaveSystem::LoadFloat(heroKey), 180);

    // A hit in that frame settles the health where it is.
    max->Set(100);
    // Stored after the maximum is lowered, because the first Healthy still follows that asset and
    // saves under the same key.
    PavroSaveSystem::SaveFloat(heroKey, 50);
    const auto hit = SpawnHealthy(app, HealthyWith(saved));
    hit->TakeDamage(Hit(10));
    max->Set(170);
    // 50 - 10 = 40, and after the hit the raise by 70 counts as new. Without it the health would
    // stay at the saved 50.
    EXPECT_EQ(hit->CurrentHealth(), 110);
}

TEST(Healthy, SavedHealthOutOfRange) {
    TestApp app;
    PavroSaveSystem::SaveFloat(heroKey, 150);
    EXPECT_EQ(SpawnHealthy(app, HealthyWith(savedHero))->CurrentHealth(), 100);
    // The cut to the maximum isn't written back, so the larger value is still there if the maximum
    // grows.
    EXPECT_EQ(PavroSaveSystem::LoadFloat(heroKey), 150);

    PavroSaveSystem::SaveFloat(heroKey, 0);
    Journal journal(*app.Spawn<Healthy>(HealthyWith(savedHero)));
    app.Step();
    // A saved 0 loads as dead, and the death is announced before the initialization.
    EXPECT_EQ(journal.Take(), "dying death initialize health=0");
}
