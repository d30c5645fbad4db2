/*
 * Hits, heals and revives a Healthy and reads the result off the sliders, labels and motion
 * controllers of the health bar spawned below it. The fixture builds the app, the Healthy and the
 * bar anew for each test, so a test starts at 100 of 100 health. Some changes show within the call
 * that makes them and others glide over the next frames, so many checks come after a step of the
 * app.
 */
#include "HealthKit.h"
#include "combat/health/bar/HealthBarModules.h"
#include "combat/health/bar/PredictionPreviewModule.h"
#include "combat/health/modules/DamageModules.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

using namespace PavroKit;
using namespace PavroKit::Healthies;
using namespace Testing;

namespace {

constexpr std::string_view actorWithBar = R"(
components: [!PavroKit::Healthies::Healthy { modules: [!PavroKit::Healthies::ShieldModule {}] }]
children:
  - name: Bar
    components:
      - !Engine::Rect {}
      - !PavroKit::Healthies::HealthBar
        healthy: "@/"
        bar: "@Health"
        modules:
          - !PavroKit::Healthies::BarCatcherModule { catcherSlider: "@Catcher" }
          - !PavroKit::Healthies::ExpandingModule { expandingBar: "@", widthPerOneHP: 2, maxWidth: 250 }
          - !PavroKit::Healthies::NumbersModule { numberTXT: "@Number", displayMaxHealth: true }
          - !PavroKit::Healthies::VisibilityModule { motionController: "@Group" }
          - !PavroKit::Healthies::HealthBarShieldModule
            { groupMotionController: "@ShieldGroup", shieldValueTXT: "@ShieldNumber", shieldBar: "@Shield" }
          - !PavroKit::Healthies::PredictionPreviewModule
            { bar: "@Health", barFill: "@Health", barCatcher: "@Catcher", barCatcherFill: "@Catcher", number: "@Number",
              changeNumber: "@Change", shieldMotionController: "@ShieldGroup", shieldNumber: "@ShieldNumber",
              shieldbar: "@Shield", numberDamagePreviewColor: "#f00" }
    children:
      - { name: Health, from: Slider }
      - { name: Catcher, from: Slider }
      - { name: Shield, from: Slider }
      - { name: Number, from: Label }
      - { name: Change, from: Label }
      - { name: ShieldNumber, from: Label }
      - { name: Group, components: [!PavroKit::MotionFactory::InOutMotionController {}] }
      - { name: ShieldGroup, components: [!PavroKit::MotionFactory::InOutMotionController { defaultState: Hidden }] }
)";

class HealthBarTest : public testing::Test {
protected:
    // Looks the part up by its name in the YAML, so renaming a child means changing the modules'
    // references and the tests as well.
    template <class T>
    Ref<T> Part(std::string_view name) {
        return bar->Owner()->FindChild(name)->GetComponent<T>();
    }
    float Fill(std::string_view name) { return Part<Engine::Slider>(name)->Value(); }
    std::string Text(std::string_view name) { return Part<Engine::Label>(name)->Text(); }
    bool IsVisible(std::string_view name) { return Part<MotionFactory::VisibilityMotionController>(name)->IsVisible(); }

    // Has to stay the first member: healthy spawns into it, and bar is looked up below healthy.
    TestApp app{
        {.files = {{"Slider.template.yaml", "components: [!Engine::Rect {}, !Engine::Image {}, !Engine::Slider {}]"},
                   {"Label.template.yaml", "components: [!Engine::Rect {}, !Engine::Label {}]"}}}};
    Ref<Healthy> healthy = SpawnHealthy(app, actorWithBar);
    Ref<HealthBar> bar = healthy->Owner()->GetComponentInChildren<HealthBar>();
};

}

TEST_F(HealthBarTest, AHitJumpsWithTheCatcherBehindAndAHealGlides) {
    EXPECT_EQ(Text("Number"), "100/100");

    healthy->TakeDamage(Hit(80.8f));
    // 80.8 off 100 leaves 19.2. The slider jumps to 0.192 within the call, the number rounds up to
    // 20, and the catcher still stands at the old 1.
    EXPECT_NEAR(Fill("Health"), 0.192f, 1e-4f);
    EXPECT_EQ(Fill("Catcher"), 1);
    EXPECT_EQ(Text("Number"), "20/100");
    app.RunFor(0.3f);
    EXPECT_EQ(Fill("Catcher"), Fill("Health"));

    healthy->Heal(50);
    app.Step(5, 0.05f);
    // The heal aims at 19.2 + 50 = 69.2, and after 5 steps of 0.05 seconds the fill is halfway
    // from 0.192 to 0.692.
    EXPECT_NEAR(Fill("Health"), 0.442f, 1e-3f);
    // Lands while the heal still glides: 69.2 - 60 = 9.2 shows as 10, so the unfinished glide must
    // not have the last word.
    healthy->TakeDamage(Hit(60));
    app.RunFor(1);
    EXPECT_EQ(Text("Number"), "10/100");
}

TEST_F(HealthBarTest, GrowsWithTheMaximumUpToItsLimit) {
    const auto rect = bar->GetComponent<Engine::Rect>();
    EXPECT_EQ(rect->Width(), 200);

    healthy->SetMaxHealth(150);
    app.RunFor(1.1f);
    // 150 points at a width of 2 would take 300, which maxWidth cuts to 250. The raise of the
    // maximum by 50 also fills the new points.
    EXPECT_EQ(rect->Width(), 250);
    EXPECT_EQ(Text("Number"), "150/150");
}

TEST_F(HealthBarTest, HidesWhileDeadOrHeld) {
    VisibilityModule& visibility = *bar->GetModule<VisibilityModule>();
    healthy->TakeDamage(Hit(100));
    visibility.AddHider("stealth", true);
    // Ends the hiding by death, but the stealth hider, added in the meantime, still holds.
    healthy->Revive(1);
    app.Step(2);
    EXPECT_FALSE(IsVisible("Group"));

    visibility.RemoveHider("stealth", true);
    app.Step(2);
    EXPECT_TRUE(IsVisible("Group"));
}

TEST_F(HealthBarTest, MovesFromADeadHealthyToAnotherAndToNone) {
    const auto other = SpawnHealthy(app, HealthyWith("modules: [!PavroKit::Healthies::ShieldModule {}]"));
    healthy->TakeDamage(Hit(100));

    bar->SetHealthy(other);
    // A bar that still listened to the old Healthy would show 0.1 here. It must also have dropped
    // the hiding that this one's death caused.
    healthy->Revive(0.1f);
    app.RunFor(1.1f);
    EXPECT_EQ(Fill("Health"), 1);
    EXPECT_TRUE(IsVisible("Group"));

    bar->SetHealthy(nullptr);
    other->TakeDamage(Hit(10));
    bar->SetEnabled(false);
    bar->SetEnabled(true);
    EXPECT_EQ(Fill("Health"), 1);
    EXPECT_FALSE(bar->IsPlaying());
}

TEST_F(HealthBarTest, ShowsTheShieldWhileItHasPoints) {
    healthy->TakeDamage(Hit(40));
    healthy->GetModule<ShieldModule>()->SetCurrentShield(12.7f);
    app.Step(2);
    EXPECT_TRUE(IsVisible("ShieldGroup"));
    EXPECT_EQ(Text("ShieldNumber"), "12");
    // The shield's slider reads 0.6 like the 60 health left of 100, not 0.127. Its number rounds
    // down, unlike the health's.
    EXPECT_FLOAT_EQ(Fill("Shield"), 0.6f);

    healthy->TakeDamage(Hit(20));
    app.Step(2);
    EXPECT_FALSE(IsVisible("ShieldGroup"));
}

TEST_F(HealthBarTest, PredictsChangesInListOrder) {
    using enum HealthChangeType;
    // Each case starts from the real 40 health, as a new preview replaces the last. 40 - 25 + 10
    // gives 25 and a change of -15. A loss is shown whole (-55 from 40), but a gain is cut at the
    // maximum (+60 of 500). A shield of 30 listed before a hit of 50 lets 20 through.
    const struct {
        std::vector<HealthChangeData> changes;
        std::string number, change, shield;
    } cases[] = {
        {{{"", Damage, 25}, {"", Heal, 10}}, "25", "-15", "0"},
        {{{"", Damage, 55}}, "0", "-55", "0"},
        {{{"", Heal, 500}}, "100", "+60", "0"},
        {{{"", Shield, 30}, {"", Damage, 50}}, "20", "-20", "0"},
        {{{"", Shield, 20}}, "40", "", "20"},
    };

    healthy->TakeDamage(Hit(60));
    for (const auto& [changes, number, change, shield] : cases) {
        bar->GetModule<PredictionPreviewModule>()->StartPreview(changes);
        EXPECT_EQ(Text("Number"), number);
        // A switched-off label counts as empty, whatever text it still holds.
        EXPECT_EQ(Part<Engine::Label>("Change")->IsActiveAndEnabled() ? Text("Change") : "", change);
        EXPECT_EQ(Text("ShieldNumber"), shield);
    }
}

TEST_F(HealthBarTest, APreviewFollowsRealChangesUntilItEnds) {
    PredictionPreviewModule& preview = *bar->GetModule<PredictionPreviewModule>();
    preview.StartPreview({{"trap", HealthChangeType::Damage, 25}});
    // The prediction is applied again to the new health: 90 - 25 = 65.
    healthy->TakeDamage(Hit(10));
    app.Step();
    EXPECT_EQ(Text("Number"), "65");

    healthy->TakeDamage(Hit(10));
    // Ends in the same frame as the hit, so the number must settle on the real 80, without the 25,
    // and lose the preview's colour.
    preview.EndPreview();
    app.Step();
    EXPECT_EQ(Text("Number"), "80");
    EXPECT_EQ(Part<Engine::Label>("Number")->Color(), Color::White);
}
