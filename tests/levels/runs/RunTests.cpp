/*
 * Plays whole runs of the small game and checks what the player would see and what a restart
 * brings back. The tests go through launch, stick press, waves, perk offer and ending, and step
 * the app by set times to stop at a chosen moment of a wave or of the chain after it. Expected
 * values follow from the fixture's assets: waves of four seconds, a chain that waits one second,
 * 10 coins a wave and 100 health. No perk screen is there to answer offers, so a test has to
 * conclude each one itself or the next wave does not start.
 */
#include "ai/agents/Enemy.h"
#include "combat/input/Joysticks.h"
#include "economy/slots/ItemSlot.h"
#include "levels/runs/RunFixture.h"

using namespace PavroKit;
using namespace Testing;
using Engine::Scenes;
using Roguelike::PerksHandler;

namespace {

// Adds the steps of a run that need perk offers or enemies. A test either lets FinishFirstWave
// answer the offer, or records offers with ListenToOffers and concludes them on its own.
class LevelRun : public RunFixture {
protected:
    /// The fixture has no perk screen, so this answers the offer, once the next wave is seen to wait for it.
    void FinishFirstWave() {
        // The listener writes to this local, so it is removed before the function returns.
        bool isOffered = false;
        // The object serves as the owner of the subscription, by which it can be removed again.
        const auto listener = SceneObject::Create("Listener");
        PerksHandler::OnOfferDisplayOrder().Add(listener.Get(), [&] { isOffered = true; });
        ASSERT_TRUE(app->RunUntil([&] { return isOffered; }));
        PerksHandler::OnOfferDisplayOrder().Remove(listener.Get());
        // Half a second without an answer shows that the wave really waits for the choice and is
        // not merely late.
        app->RunFor(0.5f);
        ASSERT_FALSE(Waves()->IsWaveActive());
        // Takes the first perk on offer, which lets the rest of the chain run: the controls come
        // back and the next wave starts within 0.2 seconds.
        PerksHandler::ConcludeOffer(0);
        ASSERT_TRUE(app->RunUntil([] { return Waves()->IsWaveActive(); }, 0.2f));
    }
    // Needs a level that has been opened but not yet started. The second wave follows the first
    // without another press, and no offer comes after the last wave, so it is enough to wait for
    // the end.
    void Win() {
        PressJoystick();
        FinishFirstWave();
        ASSERT_TRUE(app->RunUntil([] { return !Progress::IsInLevel(); }));
    }

    /// Notes the perks of every offer that this launch displays from now on.
    void ListenToOffers() {
        // The list belongs to the test and outlives a restart, so it is emptied to hold only
        // offers of the current launch.
        offers.clear();
        PerksHandler::OnOfferDisplayOrder().Add(
            [this](const Roguelike::PerkList& perks, const Ref<PerksGroup>&) { offers.push_back(IDs(perks)); });
    }
    // Subscribes between the restart and the wait for the scene. An offer that the level shows as
    // soon as it opens would be missed if the listener came after the wait.
    void RestartListeningInto(std::string_view scene) {
        app->Restart();
        ListenToOffers();
        WaitForScene(scene);
    }

    // The dead stay in the scene for a short time before they are cleared, so they are filtered
    // out here. An enemy whose health is not initialized yet counts as living, and its death is
    // not asked for.
    static std::vector<Ref<AI3::Enemy>> LivingEnemies() {
        auto enemies = Scenes::FindAll<AI3::Enemy>();
        std::erase_if(enemies,
                      [](const auto& enemy) { return HealthOf(enemy)->IsInitialized() && HealthOf(enemy)->IsDead(); });
        return enemies;
    }
    static Ref<Healthies::Healthy> HealthOf(const Ref<AI3::Enemy>& enemy) {
        return enemy->GetComponent<Healthies::Healthy>();
    }

    // One entry for each offer, made of the ids of its perks, so that an offer from before a
    // restart can be compared with the one after it.
    std::vector<std::string> offers;
};

}

TEST_F(LevelRun, GoesFromTheSplashThroughItsWavesToAWin) {
    LaunchIntoTheLevel();
    EXPECT_EQ(Progress::OpenedLevel()->ID(), "Intro");
    EXPECT_EQ(Float("Toughness")->Value(), 225) << "the intro is the second entry of the settings";
    // Without a press no wave begins, so no enemy may appear however long the player waits.
    app->RunFor(1);
    EXPECT_TRUE(LivingEnemies().empty());

    PressJoystick();
    // At 1.5 seconds, 2.5 of the wave's 4 are left, and the timer rounds them up to 3.
    app->RunFor(1.5f);
    EXPECT_EQ(Text("Wave") + ' ' + Text("Timer"), "Wave 1 00:03");
    EXPECT_FALSE(Shows("Announcement"));
    // At 2.5 seconds, 1.5 are left, which is inside the last two seconds that the announcer
    // covers.
    app->RunFor(1);
    EXPECT_TRUE(Shows("Announcement"));
    EXPECT_EQ(Text("Countdown"), "Wave ends in <color=white>2</color>");

    // This makes 4.5 seconds, half a second into the chain. Its wait of one second still runs,
    // with immunity on and the controls off, so the hit takes nothing.
    app->RunFor(2);
    Hurt(30);
    EXPECT_EQ(Player().CurrentHealth(), 100);
    EXPECT_EQ(Text("Timer"), "00:00");
    EXPECT_TRUE(LivingEnemies().empty());
    EXPECT_FALSE(SceneReferences::Joystick()->IsActive());

    FinishFirstWave();
    Hurt(30);
    EXPECT_EQ(Player().CurrentHealth(), 70);
    EXPECT_TRUE(SceneReferences::Joystick()->IsActive());
    EXPECT_EQ(Float("Toughness")->Value(), 250);
    EXPECT_EQ(Float("Speed")->Value(), 6);

    ASSERT_TRUE(app->RunUntil([] { return !Progress::IsInLevel(); }));
    app->RunFor(1);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(Shows("Won") && !Shows("Lost") && !Shows("Left") && !Shows("Reach"));
    // Gems and coins are both tracked, but the run brought only coins, so one slot shows 2 * 10 =
    // 20.
    const auto rewards = Scenes::FindAll<ItemSlot>();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(TextBelow(rewards[0], "Quantity"), "<size=80%>x</size>20");

    GoHome();
    EXPECT_EQ(Time::Scale(), 1);
    RestartInto("Home");
}

TEST_F(LevelRun, ThePlayButtonStartsTheFirstUnclearedLevelAndThenRepeatsTheLast) {
    LaunchIntoTheLevel();
    // The intro is left without a win, so it adds a run but no clear.
    Quit();
    GoHome();

    std::string played;
    for (int run = 0; run < 3; ++run) {
        // Read in the home scene before the tap, so each pair holds the announced clear number and
        // the level that then opened.
        played += Text("Stage");
        Play();
        played += fmt::format(":{} ", Progress::OpenedLevel()->ID());
        Win();
        GoHome();
    }
    EXPECT_EQ(played, "1:One 2:Two 3:Two ");

    RestartInto("Home");
    // The intro and the three plays make 4 runs, of which 3 were won.
    EXPECT_EQ(Float("Runs")->Value(), 4);
    EXPECT_EQ(Float("Clears")->Value(), 3);
}

TEST_F(LevelRun, TheClearsCounterComesBackAfterARestartAsTheWinsLeftIt) {
    // The intro stands alone; a level listed a second time, on its own or in its group again, counts once.
    for (const char* levels : {"[~, Intro, Campaign]", "[~, Intro, Campaign, One]", "[~, Intro, Campaign, Campaign]"}) {
        // The settings must be changed before the launch that is to read them.
        options.files["Pavro Settings/Progress.asset.yaml"] = fmt::format(
            "!PavroKit::ProgressManagerSettings {{ levels: {}, runsCount: Runs, clearsCount: Clears }}", levels);
        LaunchIntoTheLevel();
        Win();
        GoHome();
        Play();
        Win();
        GoHome();
        EXPECT_EQ(Float("Clears")->Value(), 2) << levels;

        // The first check sees the counter as the wins raised it, the second as a new launch sets
        // it up. The wins of Intro and One make 2 in both.
        RestartInto("Home");
        EXPECT_EQ(Float("Clears")->Value(), 2) << levels;
    }
}

TEST_F(LevelRun, ARestartResumesAtTheNextWaveWithoutCountingANewRun) {
    LaunchIntoTheLevel();
    PressJoystick();
    Hurt(30);
    FinishFirstWave();
    // In the wave that the restart cuts short, which is played again from its start.
    Hurt(20);

    // The restart goes back to the end of the first wave: the 30 lost in that wave stay lost, the
    // 20 lost after it return, so health is 70. The run and the visit keep their number 1.
    RestartInto("Level");
    EXPECT_EQ(Waves()->CurrentWaveIndex(), 1);
    EXPECT_FALSE(Waves()->IsWaveActive());
    EXPECT_EQ(Float("Speed")->Value(), 6);
    EXPECT_EQ(Player().CurrentHealth(), 70);
    EXPECT_EQ(PerksHandler::AppliedPerks().size(), 1u);
    EXPECT_EQ(Progress::RunsCount(), 1);
    EXPECT_EQ(Progress::OpenedLevelVisitNumber(), 1);

    PressJoystick();
    ASSERT_TRUE(app->RunUntil([] { return !Progress::IsInLevel(); }));
    // The 10 coins from before the restart still count among the rewards, together with the 10 of
    // the replayed wave.
    EXPECT_EQ(TextBelow(Scenes::Find<ItemSlot>(), "Quantity"), "<size=80%>x</size>20");
}

TEST_F(LevelRun, ARestartBetweenWavesReturnsToTheStepUnderWayAndPaysEachStepOnce) {
    // In the wait before the wave's coins, and at the offer after them.
    for (const float waited : {0.5f, 1.5f}) {
        LaunchIntoTheLevel();
        ListenToOffers();
        PressJoystick();
        // The index counts from 0 and moves on as soon as the wave ends, before the chain is
        // through, so the time waited next is measured from the start of the chain.
        ASSERT_TRUE(app->RunUntil([] { return Waves()->CurrentWaveIndex() == 1; }));
        app->RunFor(waited);
        // Empty after 0.5 seconds, since the offer comes after the wait of one second, and holding
        // one entry after 1.5.
        const std::vector<std::string> offered = offers;

        RestartListeningInto("Level");
        ASSERT_TRUE(app->RunUntil([this] { return !offers.empty(); }, 3)) << waited;
        if (!offered.empty())
            EXPECT_EQ(offers, offered);
        // 100 + 10 in both cases: the coins are paid after the restart in the first and were paid
        // before it in the second.
        EXPECT_EQ(Coins()->Value(), 110) << waited;
        EXPECT_EQ(Waves()->CurrentWaveIndex(), 1);

        // The wave that follows waits for the steps, which hold the stick back as they did before the restart, and
        // then for a press, as a reopened level does.
        PressJoystick();
        // The press made during the steps must not be kept and start the wave later.
        app->RunFor(0.5f);
        EXPECT_FALSE(Waves()->IsWaveActive());
        PerksHandler::ConcludeOffer(0);
        app->RunFor(0.5f);
        EXPECT_FALSE(Waves()->IsWaveActive());
        PressJoystick();
        ASSERT_TRUE(app->RunUntil([] { return Waves()->IsWaveActive(); }, 0.2f));
        EXPECT_EQ(PerksHandler::AppliedPerks().size(), 1u);
        ASSERT_TRUE(app->RunUntil([] { return !Progress::IsInLevel(); }));
        EXPECT_EQ(Coins()->Value(), 120);
        // The offer after the restart is the only one, as the last wave brings none.
        EXPECT_EQ(offers.size(), 1u);
    }
}

TEST_F(LevelRun, AnOfferForARankIsOwedAcrossRestartsUntilAPerkIsChosen) {
    // Before the first wave: a rank that comes in a wave is undone with the wave by a restart.
    LaunchIntoTheLevel();
    ListenToOffers();
    // The offer is displayed during this call, so the next line can check it without a step.
    Float("Rank")->Add(1);
    ASSERT_EQ(offers.size(), 1u);
    const std::vector<std::string> offered = offers;

    RestartListeningInto("Level");
    ASSERT_TRUE(app->RunUntil([this] { return !offers.empty(); }, 3));
    EXPECT_EQ(offers, offered);
    PerksHandler::ConcludeOffer(0);

    // The choice settles the debt: this restart shows no offer, and the perk is still applied.
    RestartListeningInto("Level");
    app->RunFor(1);
    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(PerksHandler::AppliedPerks().size(), 1u);
}

TEST_F(LevelRun, ARestartAtAnOfferForARankKeepsTheWavesOfferWaitingBehindIt) {
    LaunchIntoTheLevel();
    ListenToOffers();
    PressJoystick();
    // Ends the wave early, which starts the chain at once and saves the test four seconds.
    Waves()->EndCurrentWave();
    // The rank comes as the chain's wait ends, so that the wave's own offer waits behind its offer.
    app->RunFor(0.9f);
    Float("Rank")->Add(1);
    // At 1.4 seconds the chain has passed its wait, yet only the offer for the rank is on display.
    app->RunFor(0.5f);
    ASSERT_EQ(offers.size(), 1u);
    const std::vector<std::string> offered = offers;

    RestartListeningInto("Level");
    int picks = 0;
    // Added after the restart, because listeners do not carry over to the new launch.
    PerksHandler::OnPerkApplied().Add([&picks](const Ref<Roguelike::Perk>&) { ++picks; });
    ASSERT_TRUE(app->RunUntil([this] { return !offers.empty(); }, 3));
    EXPECT_EQ(offers, offered);
    PerksHandler::ConcludeOffer(0);
    app->Step();
    ASSERT_EQ(offers.size(), 2u) << "the wave's offer";
    app->RunFor(0.5f);
    EXPECT_FALSE(Waves()->IsWaveActive()) << "the steps wait for the wave's offer";
    PerksHandler::ConcludeOffer(0);
    app->Step();
    PressJoystick();
    ASSERT_TRUE(app->RunUntil([] { return Waves()->IsWaveActive(); }, 0.2f));
    // One pick for the rank and one for the wave; neither offer got lost or was answered twice.
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(Coins()->Value(), 110);
}

TEST_F(LevelRun, KeepsTheWaveFullFromJustOutsideTheViewAndReusesTheDead) {
    LaunchIntoTheLevel();
    PressJoystick();
    // The wave fills up to 20 enemies over one second, so half of that time gives about 10.
    app->RunFor(0.5f);
    EXPECT_NEAR(LivingEnemies().size(), 10, 1);
    app->RunFor(0.6f);

    for (int round = 0; round < 3; ++round) {
        // A hit of 10 equals an enemy's full health. The check right after the loop expects 20
        // living ones again, so each death is made good at once and not in a later frame.
        for (const auto& enemy : LivingEnemies())
            HealthOf(enemy)->TakeDamage({10, nullptr, false});
        ASSERT_EQ(LivingEnemies().size(), 20u);
        // Longer than the 0.2 seconds after which dead enemies are cleared, so that they can be
        // used again in the next round.
        app->RunFor(0.3f);
    }
    EXPECT_EQ(Scenes::FindAll<AI3::Enemy>().size(), 20u);
    // 20 living and 20 dead at a time need about 40 objects. Without reuse, three rounds would
    // leave 20 + 3 * 20 = 80.
    EXPECT_LE(Scenes::FindAll<AI3::Enemy>(Engine::Inactive::Include).size(), 41u);
    for (const auto& enemy : LivingEnemies()) {
        const Vec3 position = enemy->Owner()->Position();
        // The larger of the two distances is the same for each enemy, so they stand on the edge of
        // a square around the middle, beyond the 10 units that the camera sees.
        EXPECT_NEAR(std::max(std::abs(position.x), std::abs(position.z)), 14, 0.01f);
        EXPECT_EQ(HealthOf(enemy)->CurrentHealth(), 10);
    }
}

TEST_F(LevelRun, ARankBringsAnOfferAndThenAMomentOfImmunity) {
    LaunchIntoTheLevel();
    // Two ranks at once are reported as an error and still lead to an offer that can be concluded.
    Float("Rank")->Add(2);
    EXPECT_EQ(app->TakeErrors("Leveled up multiple times"), 1);
    PerksHandler::ConcludeOffer(0);
    // Falls in the immunity after the choice and takes nothing. After 1.6 seconds it has worn off,
    // so the next hit leaves 90.
    Hurt(30);
    app->RunFor(1.6f);
    Hurt(10);
    EXPECT_EQ(Player().CurrentHealth(), 90);
}

TEST_F(LevelRun, ARestartAtTheReviveOfferDeclinesIt) {
    LaunchIntoTheLevel();
    PressJoystick();
    Hurt(100);
    ASSERT_TRUE(app->RunUntil([] { return Shows("Offer"); }));
    // The offer is not shown again after the restart; the run simply ends as lost.
    RestartInto("Level");
    app->RunFor(2);
    EXPECT_TRUE(Shows("Lost") && !Shows("Offer"));
    EXPECT_FALSE(Progress::IsInLevel());
}

TEST_F(LevelRun, AVideoRevivesOnceARunEvenAcrossARestart) {
    LaunchIntoTheLevel();
    PressJoystick();
    Hurt(100);
    TapWhenReady(*app, "Revive");
    EXPECT_EQ(Text("Uses"), "1 Use Remaining");
    EXPECT_EQ(Time::Scale(), 0);
    ASSERT_TRUE(app->RunUntil([] { return !Player().IsDead(); }));
    // Lands right after the revive, which gives half of 100 health and a short immunity, so it
    // takes nothing. The hit after 2.1 seconds counts: 50 - 10 = 40.
    Hurt(20);
    app->RunFor(2.1f);
    Hurt(10);
    EXPECT_EQ(Player().CurrentHealth(), 40);
    EXPECT_EQ(Time::Scale(), 1);

    // Back at the revive, with half the health and none left.
    RestartInto("Level");
    EXPECT_EQ(Player().CurrentHealth(), 50);
    Hurt(100);
    app->RunFor(2);
    EXPECT_TRUE(Shows("Lost") && !Shows("Offer"));
    EXPECT_EQ(Text("Reached"), "Wave 1<size=70%> /2</size>");

    // A new run has its revive again, so there is an offer to decline.
    GoHome();
    Play();
    Hurt(100);
    TapWhenReady(*app, "Decline");
    app->Step(2);
    EXPECT_TRUE(Shows("Lost"));
    GoHome();
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(LevelRun, AQuitBeforeTheReviveOfferIsTheOnlyEnding) {
    LaunchIntoTheLevel();
    Hurt(100);
    // The player is dead but the offer has not appeared yet. The quit must win, with neither the
    // offer nor the loss following in the next three seconds.
    Progress::QuitOpenedLevel();
    app->RunFor(3);
    EXPECT_TRUE(Shows("Left") && !Shows("Lost") && !Shows("Offer"));
}

TEST_F(LevelRun, NothingHappensOnTheWayHomeThatTheNextRunWouldInherit) {
    LaunchIntoTheLevel();
    PressJoystick();
    Float("Rank")->Add(1);
    PerksHandler::ConcludeOffer(0);
    app->RunFor(2);
    Progress::QuitOpenedLevel();

    // An attack that was about to land.
    Player().StartRoutine([]() -> Routine {
        // The lambda captures nothing, because it is gone by the time the coroutine resumes after
        // the pause.
        co_await Engine::Seconds(0.1f);
        Hurt(30);
    }());
    // A wave that ends after the quit must not bring coins, perks or progress into the next run
    // either.
    Waves()->EndCurrentWave();
    GoHome();
    Play();
    EXPECT_EQ(Waves()->CurrentWaveIndex(), 0);
    EXPECT_EQ(Player().CurrentHealth(), 100);
    EXPECT_EQ(Float("Rank")->Value(), 1);
    EXPECT_TRUE(PerksHandler::AppliedPerks().empty());
}

TEST_F(LevelRun, LeavingTheSceneLiftsEveryFreeze) {
    LaunchIntoTheLevel();
    TapWhenReady(*app, "Pause");
    TapWhenReady(*app, "Resume");
    EXPECT_EQ(Time::Scale(), 1);

    Hurt(100);
    // Pausing after the death puts two reasons to freeze time on top of each other, and the scene
    // is left with both in force.
    TapWhenReady(*app, "Pause");
    ASSERT_TRUE(app->RunUntil([] { return Shows("Offer"); }));
    LoadScene("Home");
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(LevelRun, OnlyAQuitInAWaveLeavesItToBePlayedAgain) {
    LaunchIntoTheLevel();
    PressJoystick();
    app->Step();
    const float coins = Coins()->Value();
    Coins()->Add(5);
    // Leaving the scene as no button does, and spending at home.
    LoadScene("Home");
    app->Step(3);
    Coins()->Deduct(1);

    RestartInto("Level");
    // The 5 earned in the wave and the 1 spent at home both stand. Going back to the start of the
    // wave would have lost them.
    EXPECT_EQ(Coins()->Value(), coins + 4);
}

TEST_F(LevelRun, RefusesWhatItCannotStartOrEnd) {
    options.files["Stray.asset.yaml"] = "!PavroKit::GameLevel { id: stray, sceneName: Level }";
    LaunchIntoTheLevel();
    Progress::StartLevel(Engine::Resources::Load<GameLevel>("Stray"));
    EXPECT_EQ(app->TakeErrors("was not added to the Progress Manager Settings"), 1);
    EXPECT_EQ(Progress::OpenedLevel()->ID(), "Intro");

    // Applies to the coming launch: the saved progress points at a level that the settings no
    // longer list, so the game opens at home with an error.
    app->NextLaunch().files["Pavro Settings/Progress.asset.yaml"] = "!PavroKit::ProgressManagerSettings {}";
    RestartInto("Home");
    EXPECT_EQ(app->TakeErrors("couldn't find the level"), 1);
    Progress::WinOpenedLevel();
    EXPECT_EQ(app->TakeErrors("There's no opened level. Can't win."), 1);
}
