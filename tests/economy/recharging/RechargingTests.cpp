/*
 * Runs a small game around one recharging energy asset, with a wall clock that the tests set and
 * move by hand, and checks how much energy a span of time is worth. The state comes from what is
 * stored before the start, from spending and adding, and from changes of the cap. Results are read
 * from the asset, from the store and from a spawned bar. Whole units earned move the stored last
 * time forward, so a unit already under way keeps its progress.
 */
#include "economy/Wallet.h"
#include "economy/recharging/RechargeableConsumable.h"
#include "economy/recharging/RechargeableConsumableBar.h"
#include "engine/storage/Store.h"
#include "engine/ui/Slider.h"

using namespace PavroKit;
using namespace PavroKit::Consumables;
using namespace Testing;
using Engine::DateTime;
using Engine::Store;
using Engine::WallClock;

namespace {

const DateTime noon(2024, 2, 29, 12);

/// Energy, full at `cap`, gains a unit in each `duration`.
TestApp::Options WithEnergy(
    const std::function<void()>& fillStore = [] {}, double cap = 5, std::string_view duration = "{ Minutes: 10 }") {
    // The callback is copied into the options, because the default argument is a temporary that
    // does not outlive the caller's expression. Energy starts at 5 whatever the cap is, so a
    // larger cap leaves units missing.
    return WithWallet(
        {.files = {{"project.yaml", "scenes: [Home]"},
                   {"Cap.asset.yaml", fmt::format("!PavroKit::ScriptableFloat {{ defaultValue: {} }}", cap)},
                   {"Energy.asset.yaml", fmt::format(R"(!PavroKit::Consumables::RechargeableConsumable
{{ id: energy, defaultValue: 5, autoRechargeCap: Cap, rechargeDuration: {} }})",
                                                     duration)},
                   {"Home.scene.yaml", R"(
children: [{ components: [!PavroKit::Consumables::RechargeableConsumablesManager { consumables: [Energy] }] }])"}},
         .beforeStart = [fillStore] {
             // Set before the store is filled and the game starts, so that the time away is
             // measured up to noon.
             WallClock::Set(noon);
             fillStore();
         }});
}

/// A bar with its amount, its countdown and its fill.
constexpr std::string_view energyBar = R"(
components:
  - !PavroKit::Consumables::UI::RechargeableConsumableBar
    { scriptableFloat: Energy, amountTXT: "@Amount", fillSlider: "@Fill", timerGO: "@Timer", timerTxt: "@Timer" }
children:
  - { name: Amount, components: [!Engine::Label {}] }
  - { name: Timer, components: [!Engine::Label {}] }
  - { name: Fill, components: [!Engine::Slider {}] }
)";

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
        {2, at(-35), 5, at(-5), 0},
        {4, at(-25), 5, at(-15), 0},
        {1, at(-25), 3, at(-5), 900},
        {9, at(-25), 9, at(-25), 0},
        {4, "yesterday", 4, at(0), 600},
        // Stored under a clock that was ahead: the unit under way starts again, rather than waiting for that time.
        {4, at(60), 4, at(0), 600},
        {4, at(525600), 4, at(0), 600},
    };
    // In the first row 35 minutes hold three whole units, which take 2 to 5 and move the last time
    // on by 30 minutes. In the third, two units take 1 to 3 and five minutes of the next have run,
    // so the two still missing need 2 * 600 - 300 = 900 seconds. A value above the cap stays as it
    // is, and a time that cannot be read starts the unit at noon.
    for (const auto& stored : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", stored.value, stored.lastTime));
        TestApp app(WithEnergy([&] {
            Store::SetFloat("energy_FLOAT_SV_VALUE", stored.value);
            Store::SetString("energyRECHARGE_LAST_TIME", stored.lastTime);
        }));
        // Steps of no length let the game start without moving the clock, which the exact times
        // below depend on.
        app.Step(3, 0);
        EXPECT_EQ(Energy()->Value(), stored.expectedValue);
        EXPECT_EQ(Store::GetString("energyRECHARGE_LAST_TIME"), stored.expectedLastTime);
        EXPECT_EQ(Energy()->SecondsUntilFullyCharged(), stored.secondsUntilFull);
        EXPECT_EQ(Energy()->IsRecharging(), stored.secondsUntilFull > 0);
    }
}

TEST(RechargeableConsumable, SpendingStartsTheTimerOnceAndTheBarFollows) {
    TestApp app(WithEnergy());
    const auto bar = app.Spawn<ConsumableUIBar>(energyBar);
    const auto timer = bar->Owner()->FindChild("Timer");
    app.Step(3, 0);
    // An hour spent at the full amount must earn nothing: the timer starts with the first unit
    // spent.
    WallClock::Advance(3600);
    EXPECT_FALSE(timer->IsActiveSelf());

    Energy()->Deduct(1);
    WallClock::Advance(297);
    // This leaves the timer running. Three missing units need 1800 seconds, less the 297 gone by:
    // 1503, of which 303 belong to the current unit. The steps below take 1.5 seconds more, hence
    // the tolerance and the open last digit.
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

TEST(RechargeableConsumable, CountsALongAbsenceAtOnceAndNotUnitByUnit) {
    // Some two billion units, missed over sixty-four years: counted one at a time, they took most of a minute.
    constexpr double cap = 2'000'000'000;
    // Noon lies 2,024,827,200 seconds later, enough for the 1,999,999,995 units missing above the
    // starting 5.
    const DateTime away(1960, 1, 1);
    // With no duration at all, every missing unit is due at once; the content check refuses one, so allow that.
    for (const std::string_view duration : {"{ Seconds: 1 }", "{ Minutes: 0 }"}) {
        SCOPED_TRACE(duration);
        TestApp app(WithEnergy([&] { Store::SetString("energyRECHARGE_LAST_TIME", away.ToString()); }, cap, duration));
        app.AllowErrors("rechargeDuration");
        app.Step(3, 0);
        EXPECT_EQ(Energy()->Value(), cap);
        EXPECT_FALSE(Energy()->IsRecharging());
        // The last time moves on by the units gained, not up to the present.
        if (duration == "{ Seconds: 1 }")
            EXPECT_EQ(Store::GetString("energyRECHARGE_LAST_TIME"), away.AddSeconds(cap - 5).ToString());
    }
}

TEST(RechargeableConsumable, TheCountdownShowsItsHoursWhenTheWaitIsLong) {
    TestApp app(WithEnergy([] {}, 5, "{ Days: 1, Hours: 2 }"));
    const auto bar = app.Spawn<ConsumableUIBar>(energyBar);
    app.Step(3, 0);
    Energy()->Deduct(1);
    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): the columns read as the clock, then as the text.
    const struct {
        // Counted from the spending, not from the row before. Of the 93600 seconds in 26 hours,
        // 90303 are left after 3297, shown as 25:05:03. Days are not split off, and the hours go
        // once less than 3600 seconds remain.
        double secondsLater;
        std::string_view shown;
    } moments[] = {{0, "26:00:00"}, {3297, "25:05:03"}, {90000, "01:00:00"}, {90001, "59:59"}, {93599, "00:01"}};
    double secondsSoFar = 0;
    for (const auto& moment : moments) {
        WallClock::Advance(moment.secondsLater - secondsSoFar);
        secondsSoFar = moment.secondsLater;
        Energy()->RechargeTick();
        EXPECT_EQ(TextBelow(bar, "Timer"), moment.shown) << moment.secondsLater;
    }
}

TEST(RechargeableConsumable, ARaisedCapFillsUpButNeverTakesAway) {
    TestApp app(WithEnergy());
    app.Step(3);
    const auto cap = Engine::Resources::Load<ScriptableFloat>("Cap");

    Energy()->Deduct(3);
    // The value is 2 here, and the raised cap fills it to 6 at once instead of adding the
    // difference of one.
    cap->Set(6);
    EXPECT_EQ(Energy()->Value(), 6);
    EXPECT_FALSE(Energy()->IsRecharging());

    // Adding may pass the cap: 6 + 10 = 16, which the cap of 8 must not cut down.
    Energy()->Add(10);
    cap->Set(8);
    EXPECT_EQ(Energy()->Value(), 16);

    cap->Set(4);
    EXPECT_TRUE(Energy()->IsRecharging());
    EXPECT_EQ(Store::GetInt("energyRECHARGE_CAP"), 4);
}
