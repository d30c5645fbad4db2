/*
 * Spins a prize wheel through its buttons or directly, and checks the stored spin counts, the
 * coins paid and the game time. A turn uses its spin and settles its prize at the start, so
 * neither is lost when the scene is left halfway. When the wheel stops, the prize goes to the
 * rewards screen if the game has one, and otherwise straight to the wallet. Time stands still
 * while the wheel is shown, so its parts are set to unscaled time.
 */
#include "ads/simulation/SimulatedMediation.h"
#include "economy/Rewarder.h"
#include "economy/wheel/SpinningWheel.h"
#include "engine/storage/Store.h"
#include "kit/Pointer.h"

using namespace PavroKit;
using namespace PavroKit::MetaGame;
using namespace Testing;
using Consumables::ItemRewarder;

namespace {

constexpr const char* freeKey = "PAVRO_SPINNING_WHEEL_FREE_SPINS_spinningWheel";
constexpr const char* videoKey = "PAVRO_SPINNING_WHEEL_RV_SPINS_spinningWheel";

// A reward is a share of the formula's result: ten gems give 0 + 10 * 10 = 100, so 0.5 pays 50 and
// 15 pays 1500. The pool holds one Prize for three rewards, so the wheel has to copy it.
constexpr const char* wheelTemplate = R"(
components:
  - !Engine::Canvas { sortingOrder: -1 }
  - !Engine::Raycaster {}
  - !PavroKit::MetaGame::SpinningWheel
    rewardsGroup:
      - { consumable: Consumables/Coins, percentage: 0.127 }
      - { consumable: Consumables/Coins, percentage: 0.5 }
      - { consumable: Consumables/Coins, percentage: 15 }
    controller: Consumables/Gems
    rewardEquation: !PavroKit::LinearFormula { a: 0, b: 10 }
    rotationDuration: 1
    myUIE: "@Panel"
    rotatableBody: "@Disc"
    slotsPool: { pool: ["@Prize"], poolHolder: "@Disc" }
    buttonsHolderUIE: "@Buttons"
    freeSpinBtn: "@Free"
    freeSpinBTNTXT: "@Free/Caption"
    rvSpinBtn: "@Video"
children:
  - name: Panel
    components: [!PavroKit::KUI::UIElementsGroup { UseUnscaledTime: true }]
    children:
      - name: Disc
        children:
          - name: Prize
            components:
              - !PavroKit::MetaGame::SpinningWheelSlot { iconIMG: "@Icon", amountTXT: "@Amount", useCompactNumberString: true }
            children:
              - { name: Icon, components: [!Engine::Image { raycastTarget: false }] }
              - { name: Amount, components: [!Engine::Label { raycastTarget: false }] }
      - name: Buttons
        components: [!Engine::Rect {}, !PavroKit::KUI::UIElement { UseUnscaledTime: true }]
        children:
          - name: Free
            components: [!Engine::Image {}, !PavroKit::KButton {}]
            children: [{ name: Caption, components: [!Engine::Label {}] }]
          - { name: Video, components: [!Engine::Image {}, !PavroKit::KButton {}] }
)";

TestApp::Options WithWheel() {
    return WithWallet({.files = {{"Wheel.template.yaml", wheelTemplate}, {"Next.scene.yaml", "children: []"}}});
}

Ref<SpinningWheel> ShowWheel(TestApp& app, std::string_view fields = {}) {
    // Doubled braces are literal ones for the formatter. The given fields are laid over the
    // component from the template, and an empty text leaves it as it is.
    const auto wheel = app.Spawn<SpinningWheel>(
        fmt::format("{{ from: Wheel, components: [!PavroKit::MetaGame::SpinningWheel {{ {} }}] }}", fields));
    app.Step();
    wheel->Show();
    // Gives the panel time to appear, so that its buttons can be tapped.
    app.RunFor(1);
    return wheel;
}

bool IsShown(const char* name) {
    return Engine::Scenes::FindObject(name) != nullptr;
}

std::string LabelUnderPointer() {
    // The pointer sits at 180 degrees. The angle difference is used because it treats 180 and -180
    // as the same direction.
    for (const auto& slot : Engine::Scenes::FindAll<SpinningWheelSlot>())
        if (std::abs(Math::DeltaAngle(slot->Owner()->EulerAngles().z, 180)) < 0.1f)
            return TextBelow(slot, "Amount");
    // This text has no entry in the reward table, so looking it up there throws and fails the
    // test.
    return "none";
}

}

TEST(SpinningWheel, PaysWhatStopsUnderThePointer) {
    // The label and the payment can differ: 12.7 is drawn as 13 but pays 12, so the expected
    // amounts are listed by label.
    const std::map<std::string, float> rewardByLabel{{"13", 12}, {"50", 50}, {"1,500", 1500}};
    // The first set keeps the disc drifting between turns; the second places the slots the other
    // way round and spins backwards. The prize must match the pointer in both.
    for (const char* fields :
         {"freeSpins: 9, idleAutoRotateSpeed: -50", "freeSpins: 9, slotsAssignClockwise: false, fullRotations: -2"}) {
        TestApp app(WithRewardsScreen(WithWheel()));
        const auto wheel = ShowWheel(app, fields);
        EXPECT_EQ(Time::Scale(), 0);

        for (int spin = 1; spin <= 5; ++spin) {
            EXPECT_EQ(TextBelow(wheel, "Caption"), fmt::format("Spin {} / 9", spin));
            const float before = Coins()->Value();
            TapWhenReady(app, "Free");
            ASSERT_TRUE(app.RunUntil(&ItemRewarder::IsScreenVisible));
            EXPECT_EQ(Coins()->Value() - before, rewardByLabel.at(LabelUnderPointer()));
            // The turn is not over when the reward appears: it ends only after the claim, and a
            // new spin has to wait for that.
            EXPECT_TRUE(wheel->IsTurning());
            TapWhenReady(app, "Claim");
            ASSERT_TRUE(app.RunUntil([&] { return !wheel->IsTurning(); }));
        }
        wheel->Hide();
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST(SpinningWheel, ClosingTheGameBeforeClaimingKeepsTheRewardAndNotTheSpin) {
    TestApp app(WithRewardsScreen(WithWheel()));
    ShowWheel(app)->Turn();
    ASSERT_TRUE(app.RunUntil(&ItemRewarder::IsScreenVisible));
    app.Restart();

    const auto wheel = ShowWheel(app);
    // The reward was credited when the screen opened, before any claim, so the restart does not
    // lose it.
    EXPECT_GT(Coins()->Value(), 100);
    EXPECT_FALSE(IsShown("Free"));
    EXPECT_TRUE(IsShown("Video"));
    wheel->ResetFreeSpin();
    // With a single free spin the caption leaves out the count.
    EXPECT_EQ(TextBelow(wheel, "Caption"), "Spin");
    EXPECT_EQ(Engine::Store::GetInt(freeKey), 1);
}

TEST(SpinningWheel, AVideoUsesItsSpinWhetherOrNotItRewards) {
    TestApp app(WithVideos(WithWheel()));
    const auto wheel = ShowWheel(app, "freeSpins: 0, rvSpins: 2");
    const auto hasStopped = [&] { return !wheel->IsTurning(); };

    TapWhenReady(app, "Video");
    app.RunFor(1);
    // Closes the video before it has rewarded: the spin is used up, but the wheel does not turn.
    Ads::SimulatedMediation::Current().CloseAd();
    ASSERT_TRUE(app.RunUntil(hasStopped));
    EXPECT_EQ(Coins()->Value(), 100);
    EXPECT_EQ(Engine::Store::GetInt(videoKey), 1);

    // There is no rewards screen here, so the wheel credits by itself.
    TapWhenReady(app, "Video");
    ASSERT_TRUE(app.RunUntil(hasStopped));
    EXPECT_GT(Coins()->Value(), 100);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Store::GetInt(videoKey, -1), 0);
    EXPECT_FALSE(IsShown("Video"));
}

TEST(SpinningWheel, LeavingTheSceneCancelsTheTurnAndTheNextWheelPaysItsPrizeOnce) {
    TestApp app(WithWheel());
    ShowWheel(app)->Turn();
    // Half of the one-second rotation, so the scene changes while the disc is still moving.
    app.RunFor(0.5f);
    Engine::Scenes::Load("Next");
    app.RunFor(2);
    EXPECT_EQ(Coins()->Value(), 100);
    // The spin was already taken when the turn began, although nothing has been paid yet.
    EXPECT_EQ(Engine::Store::GetInt(freeKey, -1), 0);

    ShowWheel(app);
    const float paid = Coins()->Value();
    // No spin was started here. The prize of the interrupted turn was kept outside the destroyed
    // wheel, and this one pays it.
    EXPECT_GT(paid, 100);
    app.Restart();
    ShowWheel(app);
    // The kept prize must be gone once it is paid, even after a restart, or each new wheel would
    // pay it again.
    EXPECT_EQ(Coins()->Value(), paid);
}

TEST(SpinningWheel, LetsTimeRunAgainWhenItsSceneIsLeft) {
    TestApp app(WithWheel());
    ShowWheel(app);
    ASSERT_EQ(Time::Scale(), 0);
    // The wheel is destroyed without being hidden, so it has to restore the time scale itself.
    Engine::Scenes::Load("Next");
    app.Step(2);
    EXPECT_EQ(Time::Scale(), 1);
}
