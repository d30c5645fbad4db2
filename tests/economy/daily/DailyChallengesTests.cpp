/*
 * Plays daily challenges the way a player does, against a calendar scene built from YAML, and
 * checks day states, costs, month rewards and what is saved. The fixture owns the app and a launch
 * date that the clock is set to at each start, so a test changes the day by restarting. A round
 * goes from a tap on Play to the Challenge scene, and winning or failing there leads back to the
 * calendar. Saved data outlives a restart, which lets a test look at the same month from different
 * days.
 */
#include "ads/simulation/SimulatedMediation.h"
#include "combat/screen/ScreenServices.h"
#include "economy/Rewarder.h"
#include "economy/daily/DailyChallengesPanels.h"
#include "engine/storage/Store.h"
#include "kit/Pointer.h"

using namespace PavroKit;
using namespace PavroKit::MetaGame;
using namespace Testing;
using Engine::DateTime;
using Engine::WallClock;
using enum ChallengeState;

namespace {

// The scene numbers are indices into the project's scene list, where Home is 0 and Challenge is 1.
// The first reward is due at two completed challenges. The 40 is longer than any month and is
// shown cut to the month's length, 29 in February 2024.
constexpr const char* settings = R"(!PavroKit::MetaGame::DailyChallengesSettings
ChallengeSceneIndicesRange: 1
ExistSceneIndex: 0
MonthRewardDays: [2, 40]
MonthRewards:
  - [[Consumables/Coins, 25]]
  - [[Consumables/Gems, 5]]
)";

constexpr const char* dayTemplate = R"(
components:
  - !Engine::Image {}
  - !PavroKit::KButton {}
  - !PavroKit::MetaGame::DailyChallengesSlot
    dayTXT: "@Number"
    numberTXT: "@Number"
    selectedUIE: "@Selected"
    completedKUIE: "@Done"
    activeGO: "@Active"
    todayActiveGO: "@Today"
    notAvailableGO: "@Locked"
children:
  - { name: Active }
  - { name: Today }
  - { name: Locked }
  - { name: Selected, active: false, components: [!PavroKit::KUI::UIElement { UseSimpleActivation: true }] }
  - { name: Done, active: false, components: [!PavroKit::KUI::UIElement { UseSimpleActivation: true }] }
  - { name: Number, components: [!Engine::Label {}] }
)";

// DAYS and SLOTS stand for the 31 objects and the references to them.
constexpr const char* homeScene = R"(
children:
  - name: Challenges
    components:
      - !Engine::Canvas { sortingOrder: -1 }
      - !Engine::Raycaster {}
      - !PavroKit::PavroCalendar { monthNameTXT: "@MonthName" }
      - !PavroKit::MetaGame::DailyChallengesCalendarPanel
        calendar: "@"
        monthPanel: "@Month"
        slots: [SLOTS]
        playBtnUIE: "@Play"
        playBtnText: "@Play/Caption"
        normalPlayBtnPrefix: "Free! "
      - !PavroKit::MetaGame::DCCompletedPanelAnimation
        dailyChallengesCalendarPanel: "@"
        dailyChallengesMonthPanel: "@Month"
        completedAnimationCheckMark: "@CheckMark"
    children:
      - { name: MonthName, components: [!Engine::Label { raycastTarget: false }] }
      - name: Month
        components:
          - !Engine::Rect { anchor: Top }
          - !Engine::Slider { interactable: false }
          - !PavroKit::SectionedSlider { separators: [{ Size: 0.01 }, { Size: 0.01 }] }
          - !PavroKit::MetaGame::DailyChallengesMonthPanel
            monthProgressSlider: "@"
            monthProgressTXT: "@Progress"
            closedChests: ["@Closed1", "@Closed2"]
            openedChests: ["@Opened1", "@Opened2"]
            chestsRequiredCount: ["@Count1", "@Count2"]
        children:
          - { name: Progress, components: [!Engine::Label {}] }
          - { name: Count1, components: [!Engine::Label {}] }
          - { name: Count2, components: [!Engine::Label {}] }
          - { name: Closed1 }
          - { name: Closed2 }
          - { name: Opened1 }
          - { name: Opened2 }
      - name: Days
        components: [!Engine::GridLayout { cellSize: 60, columns: 7 }]
        children: [DAYS]
      - name: Play
        components:
          - !Engine::Rect { anchor: Bottom }
          - !Engine::Image {}
          - !PavroKit::KButton { onClick: { target: "@Challenges", call: PlaySelectedChallenge } }
          - !PavroKit::KUI::UIElement { Visible: true, UseSimpleActivation: true }
        children: [{ name: Caption, components: [!Engine::Label {}] }]
      - { name: CheckMark, active: false, components: [!Engine::Rect {}, !PavroKit::KUI::UIElement { UseSimpleActivation: true }] }
)";

// Fills in the first DAYS and SLOTS of the text. Both must be present, since replace throws on the
// position that find gives for a miss. There are 31 cells whatever the month; the panel hides the
// surplus, such as Day30 in February.
std::string WithDays(std::string yaml) {
    std::string days, slots;
    for (int day = 1; day <= 31; ++day) {
        days += fmt::format("{{ from: Day, name: Day{} }}, ", day);
        slots += fmt::format("'@Day{}', ", day);
    }
    yaml.replace(yaml.find("DAYS"), 4, days);
    return yaml.replace(yaml.find("SLOTS"), 5, slots);
}

// An inactive object isn't found, so this tells whether the object is active now. A bare name
// matches under any day: IsShown("Done") asks whether some day is marked done.
bool IsShown(const char* path) {
    return Engine::Scenes::FindObject(path) != nullptr;
}

class Challenges : public testing::Test {
protected:
    Challenges() {
        app.AllowErrors("Handle blocking");
        app.RunFor(0.5f);
    }

    // The date must be stored before the restart, because the start hook reads launchDate to set
    // the clock.
    void RestartOn(DateTime date) {
        launchDate = date;
        app.Restart();
        app.RunFor(0.5f);
    }

    [[nodiscard]] bool ReachesChallenge() {
        return app.RunUntil([] { return Engine::Scenes::Active().name == "Challenge"; }, 5);
    }

    // The load parameter needs the opened challenge, so it is registered before the completion
    // that ends it. The two steps let the calendar come back.
    void Win() {
        DailyChallenges::RegisterOnChallengeCloseLoadParam("challenge_completed", DailyChallenges::OpenedChallenge());
        DailyChallenges::CompleteOpenedChallenge();
        app.Step(2);
    }

    void PlayAndWin() {
        TapWhenReady(app, "Play");
        ASSERT_TRUE(ReachesChallenge());
        Win();
    }

    static std::string Text(const char* name) {
        return TextBelow(Engine::Scenes::Find<DailyChallengesPanelBase>(), name);
    }

    // Declared before app because members are built in this order and starting the app reads it
    // through beforeStart. One minute before midnight on a leap day, it lets a test cross into
    // March by advancing the clock 120 seconds.
    DateTime launchDate{2024, 2, 29, 23, 59};
    TestApp app{WithVideos(WithRewardsScreen(
        WithWallet({.files = {{"project.yaml", "scenes: [Home, Challenge]"},
                              {"Home.scene.yaml", WithDays(homeScene)},
                              {"Challenge.scene.yaml", "children: []"},
                              {"Day.template.yaml", dayTemplate},
                              {"Pavro Settings/Challenges.asset.yaml", settings}},
                    .hooks = {{Engine::StartupPhase::BeforeSplashScreen, &DailyChallenges::Initialize}},
                    .beforeStart = [this] { WallClock::Set(launchDate); }})))};
};

}

TEST_F(Challenges, StatesFollowTheClockOverALeapDayAndBack) {
    EXPECT_EQ(DailyChallenges::GetCurrentMonthChallengesCount(), 29);
    EXPECT_EQ(DailyChallenges::GetChallengeState(2023, 12, 31), PlayableAtCost);
    EXPECT_EQ(DailyChallenges::GetChallengeState(2024, 2, 29), Playable);
    EXPECT_EQ(DailyChallenges::GetChallengeState(2024, 3, 1), NotAvailable);
    EXPECT_TRUE(IsShown("Day29/Today"));
    EXPECT_FALSE(IsShown("Day30"));
    EXPECT_EQ(Text("Count2"), "29");
    PlayAndWin();

    // With the clock set back, the 29th lies ahead again and shows as locked although it was
    // completed.
    RestartOn({2024, 2, 10});
    EXPECT_TRUE(IsShown("Day29/Locked"));
    EXPECT_EQ(Text("Caption"), "Free! Play Feb 10");

    RestartOn({2024, 3, 1});
    EXPECT_EQ(Text("Progress"), "0/31");
    // The completion was kept through the visit to February 10. The keys hold year, month and day
    // without leading zeros, and 2 is the stored value of Completed; changing either would lose
    // saved progress.
    EXPECT_EQ(DailyChallenges::GetChallengeState(2024, 2, 29), Completed);
    EXPECT_EQ(Engine::Store::GetInt("PAVRO_KIT_DC_CHALLENGE_STATE__2024_2_29"), 2);
    EXPECT_EQ(Engine::Store::GetInt("PAVRO_KIT_DC_MONTH_COMPLETED_CHALLENGES_COUNT__2024_2"), 1);
}

TEST_F(Challenges, OnlyTheFirstAttemptOfTodayIsFree) {
    TapWhenReady(app, "Play");
    ASSERT_TRUE(ReachesChallenge());
    // Restarting in the middle uses up the free attempt: the caption changes from the free prefix
    // to the sprite of an attempt that costs an ad.
    RestartOn(launchDate);
    EXPECT_EQ(Text("Caption"), "<sprite=\"RVIcon\" index=0>  Play Feb 29");
    DailyChallenges::CompleteOpenedChallenge();
    EXPECT_EQ(app.TakeErrors("There's no opened challenge to complete."), 1);

    TapWhenReady(app, "Play");
    app.RunFor(1);
    // The ad is closed before it pays, so the challenge doesn't start; after the next tap it is
    // left alone and the scene is reached.
    Ads::SimulatedMediation::Current().CloseAd();
    EXPECT_FALSE(ReachesChallenge());
    EXPECT_EQ(app.CountLines("Failed to start the challenge"), 1);

    TapWhenReady(app, "Play");
    ASSERT_TRUE(ReachesChallenge());
    DailyChallenges::FailOpenedChallenge();
    app.Step(2);
    EXPECT_EQ(Text("Progress"), "0/29");
    EXPECT_EQ(DailyChallenges::GetChallengeState(2024, 2, 29), PlayableAtCost);
}

TEST_F(Challenges, OnlyAChallengeThatTheGameClosedInTheMiddleOfIsCutShortUntilForgotten) {
    TapWhenReady(app, "Play");
    ASSERT_TRUE(ReachesChallenge());
    DailyChallenges::FailOpenedChallenge();
    app.Step(2);
    RestartOn(launchDate);
    EXPECT_EQ(DailyChallenges::CutShortChallenge(), std::nullopt) << "it ended in the game";

    const auto cutShort = [this](int stored) {
        // The date is stored as one number, year, month and day, so 20240228 reads as February 28,
        // 2024. The restart then makes the game find it as if an earlier run had left it.
        Engine::Store::SetInt(DailyChallenges::OpenedChallengePFKey, stored);
        RestartOn(launchDate);
        return DailyChallenges::CutShortChallenge();
    };
    EXPECT_EQ(cutShort(20240228), DateTime(2024, 2, 28));
    DailyChallenges::ForgetCutShortChallenge();
    RestartOn(launchDate);
    EXPECT_EQ(DailyChallenges::CutShortChallenge(), std::nullopt);
    // As from a damaged save.
    for (const int notADay : {20240230, 20241301, 2024022, -20240228})
        EXPECT_EQ(cutShort(notADay), std::nullopt) << notADay;
}

TEST_F(Challenges, RefusesFutureAndCompletedDaysAndCancelsWithThePanel) {
    PlayAndWin();
    app.RunFor(4);
    int requests = 0;
    DailyChallenges::OnChallengePlayRequest().Add([&] { ++requests; });
    // A completed day is refused before the request event is raised, while a future one raises it
    // and then fails, hence the count of 0 and then 1.
    EXPECT_EQ(DailyChallenges::RequestPlayChallenge(2024, 2, 29).Result(), BoolOperationResult::Fail);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(DailyChallenges::RequestPlayChallenge(2024, 3, 1).Result(), BoolOperationResult::Fail);
    EXPECT_EQ(requests, 1);

    TapWhenReady(app, "Play");
    Engine::Scenes::FindObject("Challenges")->SetActive(false);
    EXPECT_FALSE(ReachesChallenge());
    EXPECT_EQ(app.CountLines("Starting the challenge was canceled"), 1);
}

TEST_F(Challenges, ReachingARewardDayOpensItsChestOnce) {
    PlayAndWin();
    TapWhenReady(app, "Day7");
    PlayAndWin();
    EXPECT_EQ(Text("Progress"), "1/29");
    // Day 7 is the second completion of the month and so reaches the first reward. Until that is
    // claimed, the screen holds the old state: 1/29, a closed chest, day 7 not done, and touches
    // blocked.
    EXPECT_TRUE(IsShown("Closed1") && !IsShown("Day7/Done") && !IsShown("Play") && InputBlocker::IsTouchBlocked());

    TapWhenReady(app, "Claim");
    app.RunFor(2);
    EXPECT_EQ(Text("Progress"), "2/29");
    EXPECT_TRUE(IsShown("Opened1") && IsShown("Day7/Done") && IsShown("Day28/Selected") && IsShown("Play"));
    EXPECT_FALSE(InputBlocker::IsTouchBlocked());

    RestartOn(launchDate);
    app.RunFor(4);
    EXPECT_TRUE(IsShown("Opened1"));
    EXPECT_EQ(Coins()->Value(), 125);
}

TEST_F(Challenges, CompletingTheLastPlayableDayLeavesNothingSelected) {
    // On January 1 no earlier day of the month exists, so completing it leaves nothing to select.
    RestartOn({2025, 1, 1});
    PlayAndWin();
    app.RunFor(4);
    EXPECT_TRUE(IsShown("Day1/Done"));
    EXPECT_FALSE(IsShown("Selected") || IsShown("Play") || InputBlocker::IsTouchBlocked());
}

TEST_F(Challenges, OneFinishedAfterMidnightCountsForItsOwnMonth) {
    TapWhenReady(app, "Play");
    ASSERT_TRUE(ReachesChallenge());
    WallClock::Advance(120);
    Win();
    // The calendar now shows March, so its count and marks are empty; the win is booked to
    // February, the month of the challenge's own day.
    EXPECT_EQ(Text("Progress"), "0/31");
    app.RunFor(4);
    EXPECT_FALSE(IsShown("Done"));
    EXPECT_EQ(DailyChallenges::GetMonthCompletedChallengesCount(2024, 2), 1);
}

TEST_F(Challenges, ThePlainPanelStartsOnToday) {
    // Leaving Home removes its panel, so Text finds the one spawned here. This panel's caption has
    // no free prefix.
    Engine::Scenes::Load("Challenge");
    app.Step();
    app.Spawn(WithDays(R"(
components:
  - !Engine::Canvas {}
  - !PavroKit::PavroCalender { monthNameTXT: "@MonthName" }
  - !PavroKit::MetaGame::DailyChallengesPanel { calender: "@", playBtnText: "@Caption", slots: [SLOTS] }
children:
  - { name: MonthName, components: [!Engine::Label {}] }
  - { name: Caption, components: [!Engine::Label {}] }
  - { name: Days, children: [DAYS] })"));
    app.Step();
    EXPECT_EQ(Text("Caption"), "Play Feb 29");
    EXPECT_TRUE(IsShown("Day29/Selected"));
}
