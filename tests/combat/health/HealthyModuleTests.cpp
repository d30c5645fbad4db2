/*
 * Checks the modules that change what a hit or heal does to a Healthy, and those that react to
 * hits and deaths with texts, flashes or switched-off objects. The tests of the rules spawn a bare
 * Healthy with just the modules they need. Those of the effects start the app with WithEffects,
 * which supplies the settings, templates and start-up hooks, and spawn the enemy below. Hits are
 * dealt directly through TakeDamage, and time passes only as the app is stepped.
 */
#include "HealthKit.h"
#include "audio/players/SFXPlayer.h"
#include "combat/actors/PlayableActor.h"
#include "combat/health/HealthiesTracker.h"
#include "combat/health/modules/DamageModules.h"
#include "combat/health/modules/EffectModules.h"
#include "combat/health/texts/DamageDisplayer.h"
#include "combat/health/texts/DamageText.h"
#include "core/settings/PavroSettings.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/text/Label.h"
#include "kit/AllocationCounter.h"

using namespace PavroKit;
using namespace PavroKit::Healthies;
using namespace Testing;

namespace {

// The three templates have the same content and differ in name, by which ShownTexts tells the
// pools apart. SpawnRandomRange is 0 so that a text's height can be checked against a fixed
// number, and the scale curve falls from 2 to 0 over a text's life. The empty Other scene is there
// to be loaded by a test.
TestApp::Options WithEffects() {
    return {.files = {{"Pavro Settings/Texts.asset.yaml",
                       "!PavroKit::DamageDisplayerSettings { Enabled: true, DamageTextPrefab: Normal, "
                       "CriticalDamageTextPrefab: Critical, MissDamageTextPrefab: Miss, SpawnRandomRange: 0 }"},
                      {"Normal.template.yaml", R"(
components: [!Engine::Rect {}, !Engine::Label {}, !PavroKit::DamageText { textMesh: "@", scaleCurve: [[0, 2], [1, 0]] }])"},
                      {"Critical.template.yaml", "from: Normal"},
                      {"Miss.template.yaml", "from: Normal"},
                      {"Pavro Settings/Sounds.asset.yaml", "!PavroKit::SFXPlayerSettings {}"},
                      {"Other.scene.yaml", "children: []"}},
            .hooks = {{Engine::StartupPhase::Registration, &PavroSettings::Initialize},
                      &SFXPlayer::Initialize,
                      &DamageDisplayer::Initialize}};
}

/// Each text in the air, as its pool's initial and what it says.
std::multiset<std::string> ShownTexts() {
    // A multiset, because the order in which the texts are found doesn't matter but two equal ones
    // must both count.
    std::multiset<std::string> shown;
    for (const Ref<DamageText>& text : Engine::Scenes::FindAll<DamageText>())
        shown.insert(text->Name().substr(0, 1) + ":" + text->GetComponent<Engine::Label>()->Text());
    return shown;
}

// The DodgeModule has no chance asset here, so plain hits land and a test marks a miss in the
// HitInfo itself.
constexpr std::string_view enemy = R"(
components:
  - !Engine::MeshRenderer { mesh: Capsule, material: { color: "#f80" } }
  - !PavroKit::Healthies::Healthy
    modules:
      - !PavroKit::Healthies::DodgeModule {}
      - !PavroKit::Healthies::HitAndDeathEffectsModule {}
      - !PavroKit::Healthies::HitDamageTextModule {}
      - !PavroKit::Healthies::HitFlashModule { renderers: ["@"] }
      - !PavroKit::Healthies::GloballyTrackDeath {}
)";

}

TEST(HealthyModules, ADodgedHitCostsNoHealthButDrainsTheShield) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, HealthyWith("modules: [!PavroKit::Healthies::ShieldModule {}, "
                                                       "!PavroKit::Healthies::DodgeModule { dodgeChanceAsset: 1 }]"));
    ShieldModule& shield = *healthy->GetModule<ShieldModule>();
    int dodges = 0;
    healthy->GetModule<DodgeModule>()->OnDodge().Add([&] { ++dodges; });

    shield.SetCurrentShield(30);
    // The hit of 50 uses up the 30 points of shield although it is dodged, and the 20 left over
    // never reach the health.
    healthy->TakeDamage(Hit(50));
    EXPECT_EQ(dodges, 1);
    EXPECT_EQ(healthy->CurrentHealth(), 100);
    EXPECT_FALSE(shield.IsShieldActive());
}

TEST(HealthyModules, TheShieldAbsorbsWhatItCanAndNeverGrowsFromAHit) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, HealthyWith("modules: [!PavroKit::Healthies::ShieldModule {}]"));
    ShieldModule& shield = *healthy->GetModule<ShieldModule>();
    std::string events;
    shield.OnShieldActivated().Add([&] { events += "on "; });
    shield.OnShieldDeactivated().Add([&] { events += "off "; });
    shield.OnShieldValueChanged().Add([&](float value) { events += fmt::format("{} ", value); });

    shield.SetCurrentShield(30);
    // The hit of 10 takes the shield from 30 to 20. The one of -50 announces 20 again, as negative
    // damage must not add points. The last empties it and passes 50 - 20 = 30 on to the health.
    // Activation is announced before the value, deactivation after it.
    for (const float damage : {10.f, -50.f, 50.f})
        healthy->TakeDamage(Hit(damage));
    EXPECT_EQ(events, "on 30 20 20 0 off ");
    EXPECT_EQ(healthy->CurrentHealth(), 70);
}

TEST(HealthyModules, ALinkedShieldSpendsItsTemporaryStat) {
    TestApp app({.files = {{"Shield.asset.yaml", "!PavroKit::RPG::Stat {}"}}});
    const auto healthy = SpawnHealthy(app, R"(
components:
  - !PavroKit::Healthies::Healthy { modules: [!PavroKit::Healthies::ShieldModule { linkToTempStat: true, stat: Shield }] }
  - !PavroKit::PlayableActor { temporaryStatsContainer: { temporaryStats: [{ statAsset: Shield }] } })");
    // A reference, since the hit changes the container's own entry and a copy would still read 30.
    RPG::TemporaryStatData& points =
        healthy->GetComponent<PlayableActor>()->TemporaryStatsContainer().TemporaryStats()[0];

    // Fills the shield through the stat alone. The hit must then show in both places, or the two
    // would drift apart.
    points.SetCurrentValue(30);
    healthy->TakeDamage(Hit(10));
    EXPECT_EQ(points.CurrentValue(), 20);
    EXPECT_EQ(healthy->GetModule<ShieldModule>()->CurrentShield(), 20);
}

TEST(HealthyModules, ImmunityLastsWhileAnyActivatorIsHeldAndNotThroughDeath) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, HealthyWith("modules: [!PavroKit::Healthies::ImmunityModule {}]"));
    ImmunityModule& immunity = *healthy->GetModule<ImmunityModule>();

    immunity.AddImmunityActivator("a");
    immunity.AddImmunityActivator("b");
    // The other activator still holds, so the immunity stays.
    immunity.RemoveImmunityActivator("a");
    healthy->TakeDamage(Hit(500));
    EXPECT_EQ(healthy->CurrentHealth(), 100);

    immunity.RemoveImmunityActivator("b");
    healthy->TakeDamage(Hit(500));
    // Added between death and revival, this one must be gone afterwards, or the hit of 10 would
    // cost nothing.
    immunity.AddImmunityActivator("while dead");
    healthy->Revive(1);
    healthy->TakeDamage(Hit(10));
    EXPECT_EQ(healthy->CurrentHealth(), 90);
}

// The three modules each lack something: the event of a coming hit is switched off, no multiplier
// asset is given, and the object has no component besides its Healthy. Each is reported, and the
// Healthy goes on without them: the heal runs through, and the default immunity does not stop the
// lethal hit.
TEST(HealthyModules, ModulesReportWhatKeepsThemFromWorking) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, HealthyWith(R"(events: { EnableAboutToTakeDamageEvent: false }, modules: [
        !PavroKit::Healthies::ImmunityModule { immuneByDefault: true },
        !PavroKit::Healthies::HealingMultiplierModule {}, !PavroKit::Healthies::DisableAgentOnDeathModule {}])"));
    EXPECT_EQ(app.TakeErrors("I won't work."), 1);
    EXPECT_EQ(app.TakeErrors(" needs a"), 2);

    healthy->Heal(1);
    healthy->TakeDamage(Hit(500));
    EXPECT_TRUE(healthy->IsDead());
}

TEST(HealthyModules, AddingToAFloatHealsThroughTheMultiplier) {
    TestApp app({.files = {{"Potion.asset.yaml", "!PavroKit::ScriptableFloat {}"},
                           {"Double.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 2 }"}}});
    const auto healthy = SpawnHealthy(app, HealthyWith(R"(maxHealth: 90, modules: [
        !PavroKit::Healthies::HealingScriptableFloatModule { healingFloatAsset: Potion },
        !PavroKit::Healthies::HealingMultiplierModule { healingMultiplierFloatAsset: Double }])"));
    const auto potion = Engine::Resources::Load<ScriptableFloat>("Potion");

    healthy->TakeDamage(Hit(80));
    // Setting the float heals nothing, or the health would already be full before the Add.
    potion->Set(1);
    potion->Add(0.25f);
    // 90 - 80 leaves 10. The added 0.25 is a share of the maximum: 22.5 points, rounded to 23
    // before the multiplier doubles them. Doubling first would give 45 instead of 46.
    EXPECT_EQ(healthy->CurrentHealth(), 10 + 2 * 23);
}

TEST(HealthyModules, DeathReactionsAreUndoneAlsoByAReviveThatTheyMissed) {
    TestApp app;
    const auto healthy = SpawnHealthy(app, R"(
components:
  - !PavroKit::PlayableActor { characterControlCategories: [{ Category: All, PavroPlayableObjects: ["@Motor"] }] }
  - !PavroKit::Healthies::Healthy
    modules:
      - !PavroKit::Healthies::DisableControlsOnDeathModule {}
      - !PavroKit::Healthies::SetSceneObjectsActiveStateOnDeathModule { sceneObjects: ["@Shadow"] }
children: [{ name: Shadow }, { name: Motor, components: [!PavroKit::PavroActor {}] }])");
    const auto shadow = healthy->Owner()->FindChild("Shadow");
    const auto motor = healthy->Owner()->FindChild("Motor")->GetComponent<PavroActor>();

    healthy->TakeDamage(Hit(100));
    EXPECT_FALSE(shadow->IsActiveSelf() || motor->IsPlaying());
    healthy->Revive(1);
    EXPECT_TRUE(shadow->IsActiveSelf() && motor->IsPlaying());

    healthy->TakeDamage(Hit(100));
    // A stopped Healthy can still be revived, but its modules miss the event. They have to catch
    // up when it plays again, or the shadow would stay off for good.
    healthy->Stop();
    healthy->Revive(1);
    EXPECT_FALSE(shadow->IsActiveSelf());
    healthy->Play();
    EXPECT_TRUE(shadow->IsActiveSelf());
}

TEST(HealthyModules, TheFlashPeaksFadesAndNeverSticks) {
    TestApp app(WithEffects());
    const auto healthy = SpawnHealthy(app, enemy);
    const auto overlay = [&] {
        return healthy->GetComponent<Engine::MeshRenderer>()->Material()->GetColor("_OverlayColor").a;
    };

    healthy->TakeDamage(Hit(1));
    app.Step(1, 0.07f);
    EXPECT_NEAR(overlay(), 0.63f, 0.01f);
    app.RunFor(0.25f);
    EXPECT_EQ(overlay(), 0);

    healthy->TakeDamage(Hit(1));
    // Leaves the flash under way. The colour has to be cleared by the switching off itself, as no
    // step follows before the check.
    app.Step(4);
    healthy->Owner()->SetActive(false);
    EXPECT_EQ(overlay(), 0);
}

TEST(DamageTexts, EachKindOfHitRisesFromItsOwnPool) {
    TestApp app(WithEffects());
    const auto healthy = SpawnHealthy(app, enemy);

    // Halves round to the even number, so 12.5 reads 12 and 13.5 reads 14. A hit that is both
    // critical and missed takes its text from the critical pool but still says Dodged.
    healthy->TakeDamage(Hit(12.5f));
    healthy->TakeDamage(Hit(13.5f));
    healthy->TakeDamage({5, false, true, false, nullptr, false});
    healthy->TakeDamage({5, true, true, false, nullptr, false});
    EXPECT_EQ(ShownTexts(), (std::multiset<std::string>{"N:12", "N:14", "M:Dodged", "C:Dodged"}));

    app.RunFor(0.5f);
    const auto text = Engine::Scenes::Find<DamageText>()->Owner();
    // Half a second is half of the life: the curve from 2 to 0 stands at 1.
    EXPECT_NEAR(text->Position().y, 1.5f, 0.1f);
    EXPECT_NEAR(text->LocalScale().x, 1, 0.05f);
    app.RunFor(0.6f);
    EXPECT_TRUE(ShownTexts().empty());
}

TEST(DamageTexts, EverySceneLoadRebuildsThePools) {
    TestApp app(WithEffects());
    // Every round needs a text from the pools that the load before it left behind, so a pool not
    // rebuilt shows up as a missing text in the next round.
    for (const auto mode : {Engine::LoadMode::Additive, Engine::LoadMode::Single, Engine::LoadMode::Single}) {
        SpawnHealthy(app, enemy)->TakeDamage(Hit(1));
        EXPECT_EQ(ShownTexts().size(), 1u);
        app.Step(9, 0.1f);

        // The text's rise ends in the very frame of the load.
        Engine::Scenes::Load("Other", mode);
        app.Step(1, 0.2f);
        EXPECT_TRUE(ShownTexts().empty());
    }
}

TEST(HealthyModules, FightingAThousandEnemiesAllocatesNothing) {
    TestApp app(WithEffects());
    std::vector<Ref<Healthy>> enemies{app.Spawn<Healthy>(enemy)};
    while (enemies.size() < 1000)
        enemies.push_back(Engine::Clone(enemies[0]));
    // Initializes the clones, which would refuse hits before that.
    app.Step();
    int deaths = 0;
    HealthiesTracker::OnHealthyDeath().Add([&] { ++deaths; });

    const auto fight = [&] {
        for (const Ref<Healthy>& healthy : enemies) {
            healthy->TakeDamage(Hit(60));
            healthy->TakeDamage(Hit(60));
            // A ratio of 0 revives with full health, so in each fight the first hit of 60 is
            // survived and the second kills.
            healthy->Revive(0);
        }
    };
    // Lets pools and buffers grow to their full size before anything is counted. The 1.2 seconds
    // after each fight outlast the texts, so they are back in their pools for the next one.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        fight();
        app.Step(12, 0.1f);
    }

    const AllocationCounter allocations;
    fight();
    // The sanitizer build recycles no memory.
    if (!__has_feature(address_sanitizer))
        EXPECT_EQ(allocations.Count(), 0u);
    // 1000 enemies die once in each of three fights, warm-ups included.
    EXPECT_EQ(deaths, 3000);
}
