/*
 * Checks how bars and a pop-up announcer turn ScriptableFloat values into label text, slider
 * positions and visibility. The fixture loads Coins, which has no cap, and Energy, which is capped
 * at 20, then spawns one object carrying a label, a slider and the component under test. Tests
 * change the floats and read the label and slider back, so data runs from asset through display
 * component to widget.
 */
#include "core/variables/ScriptableFloat.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "kit/TestApp.h"
#include "presentation/displays/ScriptableFloatBars.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

using namespace PavroKit;

class FloatDisplays : public testing::Test {
protected:
    // The '@' references in the component text point at this same object, which is how the bars
    // find the label and slider. The slider starts at 0.1, so a reading of 0.1 later means that
    // nothing wrote to it.
    Ref<SceneObject> Spawn(std::string_view components) {
        const auto object = app.Spawn(
            fmt::format("components: [!Engine::Canvas {{}}, !Engine::Label {{}}, !Engine::Slider {{ value: 0.1 }}, {}]",
                        components));
        label = object->GetComponent<Engine::Label>();
        slider = object->GetComponent<Engine::Slider>();
        return object;
    }

    // Members are initialised in declaration order, so app has to stay above coins and energy,
    // whose loads need these files.
    Testing::TestApp app{
        {.files = {
             {"Coins.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 5 }"},
             {"Energy.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 15, capped: true, cap: 20 }"},
         }}};
    Ref<ScriptableFloat> coins = Engine::Resources::Load<ScriptableFloat>("Coins");
    Ref<ScriptableFloat> energy = Engine::Resources::Load<ScriptableFloat>("Energy");
    Ref<Engine::Label> label;
    Ref<Engine::Slider> slider;
};

TEST_F(FloatDisplays, ABarFollowsTheDisplayValueOfItsCurrentFloat) {
    const auto bar =
        Spawn("!PavroKit::ScriptableFloatUIBar { scriptableFloat: Coins, amountTXT: '@', displayCap: true, "
              "capProgressSlider: '@', displayAsCompact: false }")
            ->GetComponent<ScriptableFloatUIBar>();
    EXPECT_EQ(slider->Value(), 0.1f) << "there is no cap to measure against";

    bar->Populate(energy);
    // The bar has left Coins for Energy, so this change must not reach the label.
    coins->Set(1);
    energy->Set(10, true);
    // Energy's value is now 10, but its display value is still 15 and the bar follows the latter:
    // 15 / 20 = 0.75.
    EXPECT_EQ(label->Text(), "15<size=80%> / 20");
    EXPECT_EQ(slider->Value(), 0.75f);

    energy->SetDisplayValue(10);
    bar->SetAutoUpdate(false);
    // With automatic updates off the bar keeps the 10 it last showed.
    energy->Set(3);
    EXPECT_EQ(bar->DisplayedValue(), 10);
}

TEST_F(FloatDisplays, ALinkBarMeasuresExperienceAgainstTheNextLevel) {
    Spawn("!PavroKit::ScriptableFloatFormulaLinkUIBar { amountTXT: '@', progressSlider: '@', "
          "formulaLink: { level: Energy, experience: Coins, formula: 40 } }");
    // The formula asks for 40 experience, so 10 fills a quarter of the slider.
    coins->Set(10);
    EXPECT_EQ(label->Text(), "10<size=80%> / 40");
    EXPECT_EQ(slider->Value(), 0.25f);
}

TEST_F(FloatDisplays, TheAnnouncerCountsAllTheWayToTheLatestChangeWhilePaused) {
    const auto popper =
        Spawn("!PavroKit::MotionFactory::InOutMotionController { defaultState: Hidden, useUnscaledTime: true, "
              "deactivateWhileHidden: false }, "
              "!PavroKit::ScriptableFloatChangeAnnounceUI { scriptableFloat: Coins, valueTXT: '@', motionController: "
              "'@' }")
            ->GetComponent<MotionFactory::VisibilityMotionController>();
    // Nothing advances on scaled time from here on, so both the count and the pop-up have to run
    // on unscaled time.
    Time::SetScale(0);
    coins->Set(2000);
    app.Step(3);
    // The change made before the first step is not announced.
    EXPECT_FALSE(popper->IsVisible());

    coins->Add(3);
    app.RunFor(0.3f);
    coins->Deduct(1000);
    app.RunFor(1.5f);
    // The later change replaces the earlier one: the label ends at -1000, not at the sum of -997.
    EXPECT_EQ(label->Text(), "-1000");
    EXPECT_EQ(label->Color(), Color(1, 0, 0, 1));
    EXPECT_TRUE(popper->IsVisible());
    app.RunFor(0.3f);
    EXPECT_FALSE(popper->IsVisible());
}
