#include "economy/Wallet.h"
#include "economy/recharging/RechargeableConsumable.h"
#include "economy/recharging/RechargeableConsumableBar.h"
#include "engine/storage/Store.h"
#include "engine/ui/Slider.h"

using namespace PavroKit;
using namespace PavroKit::Consumables;
using namespace Testing;
using Engine::Store;
using Engine::WallClock;

namespace {

const Engine::DateTime noon(2024, 2, 29, 12);

/// Energy, full at 5, gains a unit in 10 minutes.
TestApp::Options WithEnergy(const std::function<void()>& fillStore = [] {}) {
    return WithWallet({.files = {{"project.yaml", "scenes: [Home]"},
                                 {"Cap.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 5 }"},
                                 {"Energy.asset.yaml", R"(!PavroKit::Consumables::RechargeableConsumable
{ id: energy, defaultValue: 5, autoRechargeCap: Cap, rechargeDuration: { Minutes: 10 } })"},
                                 {"Home.scene.yaml", R"(
children: [{ components: [!PavroKit::Consumables::RechargeableConsumablesManager { consumables: [Energy] }] }])"}},
                       .beforeStart = [fillStore] {
                           WallClock::Set(noon);
                           fillStore();
                       }});
}

Ref<RechargeableConsumable> Energy() {
    return Engine::Resources::Load<RechargeableConsumable>("Energy");
}

}

TEST(RechargeableConsumable, CountsTheTimeThatTheGameWasClosed) {
    const auto at = [](int minutes) { return noon.AddMinutes(minutes).ToString(); };
    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): the columns read as stored, then as expected.
    const struct {
        float value;
        std::string lastTime;
        float expectedValue;
        std::string expectedLastTime;
        int secondsUntilFull;
    } cases[] = {
        {2, at(-35), 5, at(-5), 0},  {4, at(-25), 5, at(-15), 0},  {1, at(-25), 3, at(-5), 900},
        {9, at(-25), 9, at(-25), 0}, {4, at(60), 4, at(60), 4200}, {4, "yesterday", 4, at(0), 600},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", stored.value, stored.lastTime));
        TestApp app(WithEnergy([&] {
            Store::SetFloat("energy_FLOAT_SV_VALUE", stored.value);
            Store::SetString("energyRECHARGE_LAST_TIME", stored.lastTime);
        }));
        app.Step(3, 0);
        EXPECT_EQ(Energy()->Value(), stored.expectedValue);
        EXPECT_EQ(Store::GetString("energyRECHARGE_LAST_TIME"), stored.expectedLastTime);
        EXPECT_EQ(Energy()->SecondsUntilFullyCharged(), stored.secondsUntilFull);
        EXPECT_EQ(Energy()->IsRecharging(), stored.secondsUntilFull > 0);
    }
}

TEST(RechargeableConsumable, SpendingStartsTheTimerOnceAndTheBarFollows) {
    TestApp app(WithEnergy());
    const auto bar = app.Spawn<ConsumableUIBar>(R"(
components:
  - !PavroKit::Consumables::UI::RechargeableConsumableBar
    { scriptableFloat: Energy, amountTXT: "@Amount", fillSlider: "@Fill", timerGO: "@Timer", timerTxt: "@Timer" }
children:
  - { name: Amount, components: [!Engine::Label {}] }
  - { name: Timer, components: [!Engine::Label {}] }
  - { name: Fill, components: [!Engine::Slider {}] }
)");
    const auto timer = bar->Owner()->FindChild("Timer");
    app.Step(3, 0);
    WallClock::Advance(3600);
    EXPECT_FALSE(timer->IsActiveSelf());

    Energy()->Deduct(1);
    WallClock::Advance(297);
    Energy()->Deduct(2);
    app.Step(5, 0.3f);
    EXPECT_TRUE(timer->IsActiveSelf());
    EXPECT_EQ(TextBelow(bar, "Amount"), "2<size=80%> / 5");
    EXPECT_NEAR(Energy()->SecondsUntilFullyCharged(), 1503, 2);
    EXPECT_TRUE(TextBelow(bar, "Timer").starts_with("05:0"));
    EXPECT_FLOAT_EQ(bar->Owner()->GetComponentInChildren<Engine::Slider>()->Value(), 0.4f);

    WallClock::Advance(1505);
    app.RunFor(1.1f);
    EXPECT_EQ(Energy()->Value(), 5);
    EXPECT_FALSE(timer->IsActiveSelf());
}

TEST(RechargeableConsumable, ARaisedCapFillsUpButNeverTakesAway) {
    TestApp app(WithEnergy());
    app.Step(3);
    const auto cap = Engine::Resources::Load<ScriptableFloat>("Cap");

    Energy()->Deduct(3);
    cap->Set(6);
    EXPECT_EQ(Energy()->Value(), 6);
    EXPECT_FALSE(Energy()->IsRecharging());

    Energy()->Add(10);
    cap->Set(8);
    EXPECT_EQ(Energy()->Value(), 16);

    cap->Set(4);
    EXPECT_TRUE(Energy()->IsRecharging());
    EXPECT_EQ(Store::GetInt("energyRECHARGE_CAP"), 4);
}
