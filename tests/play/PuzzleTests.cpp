#include "ads/facade/PavroAds.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Store.h"
#include "engine/ui/Image.h"
#include "play/Puzzle.h"
#include "play/stress/Relaunches.h"
#include "puzzle/commands/CommandObject.h"
#include "puzzle/crowd/CrowdController.h"
#include "puzzle/crowd/CrowdSpawner.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/grid/FillingTiles.h"
#include "puzzle/grid/SpecialTiles.h"

using namespace PavroKit;
using namespace PavroKit::Puzzle;
using Engine::Scenes;
using Testing::Game;
using Testing::TapWhenReady;
using Testing::TextOf;

namespace {

using Testing::PuzzleGame;
using Board = Testing::PuzzleBoard;
using Move = PuzzleGame::Move;
using Solution = PuzzleGame::Solution;
const auto& solutions = PuzzleGame::solutions;

/// Whether a goal or a key that holds some fill has that many frames left of its wait before it decays.
std::function<bool()> WaitEndsIn(int frames) {
    return [=] {
        return std::ranges::any_of(Scenes::FindAll<FillingTile>(), [&](const auto& tile) {
            const FillingTile::Fill fill = tile->CurrentFill();
            return fill.progress > 0 && std::abs(fill.decayIn - frames * Game::frameSeconds) < Game::frameSeconds / 2;
        });
    };
}

/// Whether the key's glow is on.
bool KeyGlows() {
    const Ref<KeyTile> key = Scenes::Find<KeyTile>();
    return key && key->Owner()->GetComponentInChildren<Engine::ParticleEffect>()->IsEmitting();
}

}

TEST(Puzzle, EveryLevelCanBeSolvedAndTheCampaignLoopsPastItsTutorial) {
    PuzzleGame game("Main Menu");
    game.RunFor(1);
    Game::Photograph("puzzle-menu");
    TapWhenReady(game, "Open Puzzle");
    ASSERT_TRUE(game.RunUntilScene("Puzzle"));

    std::vector<std::string> expected;
    for (int level = 1; level <= std::ssize(solutions); ++level) {
        const std::string mission = fmt::format("type=main name=main_{0} id={0}", level);
        expected.push_back("Started " + mission + " attempt=1");
        for (const Solution& solution : solutions[level - 1]) {
            game.RunFor(1.5f);
            const Ref<LevelSection> section = Scenes::Find<LevelSection>();
            SCOPED_TRACE(game.Section());
            EXPECT_EQ(TextOf("Header/Title"), fmt::format("Level {}", level));
            Game::Photograph(fmt::format("puzzle-{}-start", level));
            game.Play(solution);
            game.RunFor(5);
            Game::Photograph(fmt::format("puzzle-{}-solved", level));
            ASSERT_TRUE(game.RunUntil([&] { return !section; }, 25));
            expected.push_back("Step " + mission + " score=0 attempt=1");
        }
        expected.push_back("Completed " + mission + " score=0 attempt=1");
        game.RunFor(1);
        Game::Photograph("puzzle-win");
        EXPECT_EQ(game.Missions(), expected);
        EXPECT_FALSE(Testing::CanTap("Go Home")) << "the popup covers it";
        if (level == 1) {
            for (const Engine::Vec2Int& size : {Engine::Vec2Int(1000, 700), {540, 960}}) {
                Engine::Screen::SetSize(size.x, size.y);
                game.RunFor(1);
                Game::Photograph(fmt::format("puzzle-win-{}", size.x));
            }
        }
        TapWhenReady(game, "Next");
    }
    // A second click on the fading panel must not skip a level.
    Testing::Tap(game, "Next");
    EXPECT_EQ(TextOf("Header/Title"), fmt::format("Level {}", solutions.size() + 1));
    EXPECT_EQ(game.Section(), "Two Colours(Clone)");

    TapWhenReady(game, "Go Home");
    EXPECT_TRUE(game.RunUntilScene("Main Menu"));
}

TEST(Puzzle, TheTutorialPointsUntilThePadLiesRight) {
    PuzzleGame game("Puzzle");
    EXPECT_FALSE(Game::Shows("Timer"));
    game.Carry({"Right", 1, 0});
    Game::Photograph("puzzle-drag");
    EXPECT_FALSE(Game::Shows("Hand"));
    Testing::Release(game);
    game.RunFor(70);
    EXPECT_TRUE(Game::Shows("Hand") && Game::Shows("Hint"));
    EXPECT_FALSE(Game::Shows("Fail"));
    EXPECT_LT(CrowdController::Instance()->AllAgents().size(), 8u) << "the board's edge removes agents";

    game.Play(solutions[0][0]);
    EXPECT_FALSE(Game::Shows("Hand") || Game::Shows("Hint"));
    game.Carry({"Right", 0, 0});
    EXPECT_TRUE(Game::Shows("Hint"));
}

TEST(Puzzle, PadsGoBackToTheTrayWhenDisplacedOrRefusedAndFixedOnesStay) {
    PuzzleGame game(3);
    const Vec3 redPlace = game.Pad("Red Left")->Position();
    EXPECT_EQ(game.Pad("Red Left")->LocalPosition(), Vec3(-0.6f, 0, 0));
    game.Play({{"Red Left", 2, 3}, {"Blue Right", 2, 3}});
    EXPECT_TRUE(game.LiesAt("Blue Right", Vec3(2, 0, 3)));
    EXPECT_TRUE(game.LiesAt("Red Left", redPlace));

    // Onto a fixed pad, and off the board.
    for (const Move& refused : {Move{"Red Left", 3, -1}, Move{"Red Left", 0, 6}}) {
        game.Play({refused});
        EXPECT_TRUE(game.LiesAt("Red Left", redPlace));
    }

    Testing::Drag(game, game.OnScreen({3, 0, -1}), game.OnScreen({1, 0, -2}));
    EXPECT_EQ(Scenes::FindObject("Fixed Down/Pad")->Position(), Vec3(3, 0, -1));
}

TEST(Puzzle, APadLeavesItsTileEvenWhenThePressMissesTheTile) {
    PuzzleGame game(3);
    game.Play({{"Red Left", 2, 3}});
    const Ref<Tile> tile = TileMap::At({2, 0, 3});
    tile->GetComponent<Engine::Collider>()->SetEnabled(false);
    game.Play({{"Red Left", 1, 3}});
    EXPECT_TRUE(game.LiesAt("Red Left", Vec3(1, 0, 3)));
    EXPECT_FALSE(tile->CurCommandObject());
}

TEST(Puzzle, AgentsRequestedTogetherDoNotWalkInStep) {
    PuzzleGame game(2);
    const auto first = CrowdSpawner::Instance()->RequestAgent(false);
    const auto second = CrowdSpawner::Instance()->RequestAgent(false);
    first->Owner()->SetActive(true);
    second->Owner()->SetActive(true);
    game.Step();
    EXPECT_NE(first->CharacterAnimator()->CurrentState().normalizedTime,
              second->CharacterAnimator()->CurrentState().normalizedTime);
}

TEST(Puzzle, ALostSectionOffersExtraTimeAndThenARetry) {
    PuzzleGame game(1, 1);
    game.RunFor(3);
    EXPECT_EQ(TextOf("Seconds"), "60") << "the clock waits for the first drag";

    game.Play({{"Up", 0, -3}});
    const Vec3 trayPlace = game.Pad("Red Left")->Position();
    game.Carry({"Red Left", 2, 2});
    const auto face = TileMap::At({2, 0, 2})->TileRenderer();
    const Color highlighted = face->Color();
    game.RunFor(57);
    EXPECT_FALSE(Game::Shows("Fail"));
    ASSERT_TRUE(game.RunUntilShown("Fail", 1));
    Testing::Release(game);
    // The default size last, for what follows.
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(1000, 700), {540, 960}}) {
        Engine::Screen::SetSize(size.x, size.y);
        game.RunFor(1);
        Game::Photograph(fmt::format("puzzle-fail-{}", size.x));
    }
    // It would leave the lost section to be resumed, with the whole time again, in place of the retry.
    EXPECT_FALSE(Testing::CanTap("Go Home"));
    Testing::Tap(game, "Go Home");
    game.RunFor(1);
    EXPECT_EQ(Scenes::Active().name, "Puzzle");
    EXPECT_TRUE(game.LiesAt("Red Left", trayPlace));
    EXPECT_NE(face->Color(), highlighted);
    EXPECT_TRUE(CrowdController::Instance()->AllAgents().empty());
    EXPECT_EQ(TextOf("Extra Time/Face/Content/Label"), "+15");

    TapWhenReady(game, "Extra Time");
    ASSERT_TRUE(game.RunUntil([] { return !Game::Shows("Fail"); }, 30));
    game.RunFor(5);
    EXPECT_EQ(TextOf("Seconds"), "15");
    EXPECT_TRUE(game.LiesAt("Up", Vec3(0, 0, -3)));
    EXPECT_FALSE(CrowdController::Instance()->AllAgents().empty());
    EXPECT_TRUE(game.Missions().empty());

    game.Play({{"Red Left", 2, 2}});
    TapWhenReady(game, "Retry", 16);
    game.RunFor(1);
    EXPECT_EQ(game.Section(), "Two Colours(Clone)");
    EXPECT_FALSE(Game::Shows("First/Check"));
    EXPECT_EQ(game.Missions(),
              (std::vector<std::string>{"Failed type=main name=main_2 id=2 score=0 attempt=1 reason=out_of_time",
                                        "Started type=main name=main_2 id=2 attempt=2"}));
    game.Play(solutions[1][0]);
    EXPECT_TRUE(game.RunUntilShown("First/Check", 20));
}

TEST(Puzzle, ALostSectionThatTheGameClosesOnIsRetriedAndNotResumed) {
    PuzzleGame game(1, 1);
    for (const bool isKilled : {true, false}) {
        const std::string how = isKilled ? "killed" : "closed";
        const int attempt = isKilled ? 1 : 2;
        game.Play({{"Up", 0, -3}});
        ASSERT_TRUE(game.RunUntilShown("Fail", 61)) << how;
        isKilled ? game.KillOnceWritten() : game.Restart();
        game.Step(2);
        EXPECT_FALSE(Game::Shows("Fail")) << how;
        EXPECT_EQ(game.Section(), "Two Colours(Clone)") << how;
        EXPECT_EQ(TextOf("Seconds"), "60") << how;
        const std::vector<std::string> missions = game.Missions();
        ASSERT_GE(missions.size(), 2u);
        EXPECT_EQ(std::vector(missions.end() - 2, missions.end()),
                  (std::vector<std::string>{
                      fmt::format("Failed type=main name=main_2 id=2 score=0 attempt={} reason=out_of_time", attempt),
                      fmt::format("Started type=main name=main_2 id=2 attempt={}", attempt + 1)}))
            << how;
        // The section to play is now the level's first.
        game.Play(solutions[1][0]);
        ASSERT_TRUE(game.RunUntil([&] { return game.Section() == "Crossroads(Clone)"; }, 25)) << how;
    }
    game.Restart();
    game.Step(2);
    EXPECT_EQ(game.Section(), "Crossroads(Clone)") << "a section that was won is resumed";
}

TEST(Puzzle, ASectionLeftWhileItsClockRunsKeepsTheTimeThatItHad) {
    PuzzleGame game(1, 1);
    const auto secondsLeft = [] { return std::stoi(TextOf("Seconds")); };
    game.Play({{"Up", 0, -3}});
    game.RunFor(20);
    const int left = secondsLeft();
    ASSERT_LT(left, 41);

    TapWhenReady(game, "Go Home");
    ASSERT_TRUE(game.RunUntilScene("Main Menu"));
    TapWhenReady(game, "Open Puzzle");
    ASSERT_TRUE(game.RunUntilScene("Puzzle"));
    game.Step(2);
    EXPECT_EQ(game.Section(), "Crossroads(Clone)");
    // The tap itself takes a moment.
    EXPECT_LE(secondsLeft(), left) << "from home";
    EXPECT_GE(secondsLeft(), left - 1) << "from home";
    EXPECT_TRUE(game.LiesAt("Up", Vec3(0, 0, -3))) << "from home";

    game.Play({{"Up", 0, -3}});
    game.RunFor(10);
    const int leftAtTheKill = secondsLeft();
    game.KillOnceWritten();
    game.Step(2);
    EXPECT_LE(secondsLeft(), leftAtTheKill) << "after a kill";
    EXPECT_GE(secondsLeft(), leftAtTheKill - 1) << "after a kill";
    // Its pad lies where it did, so the clock runs on without a drag.
    EXPECT_TRUE(game.RunUntilShown("Fail", static_cast<float>(leftAtTheKill)));
}

TEST(Puzzle, ASectionLeftWhileItsClockRunsComesBackWithItsPadsWhereTheyLay) {
    PuzzleGame game(1, 1);
    const auto secondsLeft = [] { return std::stoi(TextOf("Seconds")); };
    const Vec3 trayPlace = game.Pad("Red Left")->Position();
    // The last pad is taken off the board again.
    game.Play({{"Up", 0, -3}, {"Red Left", 2, 2}, {"Blue Right", 0, -1}, {"Red Left", 0, 6}});
    game.RunFor(8);
    const auto fills = [] {
        std::vector<std::pair<Vec3, float>> fills;
        for (const Ref<GoalTile>& goal : Scenes::FindAll<GoalTile>())
            fills.emplace_back(goal->Owner()->Position(), goal->CurrentProgress());
        std::ranges::sort(fills, {}, [](const auto& fill) { return std::tuple(fill.first.x, fill.first.z); });
        return fills;
    };
    const auto fillsAtTheKill = fills();
    ASSERT_TRUE(std::ranges::any_of(fillsAtTheKill, [](const auto& fill) { return fill.second > 0.2f; }));
    game.KillOnceWritten();
    game.Step(2);
    const auto resumedFills = fills();
    ASSERT_EQ(resumedFills.size(), fillsAtTheKill.size());
    for (size_t i = 0; i < resumedFills.size(); ++i) {
        EXPECT_EQ(resumedFills[i].first, fillsAtTheKill[i].first);
        EXPECT_NEAR(resumedFills[i].second, fillsAtTheKill[i].second, 0.02f) << "the goals are as full as they were";
    }
    game.RunFor(0.5f);
    Game::Photograph("puzzle-resumed");
    EXPECT_TRUE(game.LiesAt("Up", Vec3(0, 0, -3)));
    EXPECT_TRUE(game.LiesAt("Blue Right", Vec3(0, 0, -1)));
    EXPECT_TRUE(game.LiesAt("Red Left", trayPlace));

    const int left = secondsLeft();
    game.RunFor(2);
    EXPECT_LT(secondsLeft(), left) << "the clock runs on without a drag";
    game.Play({{"Red Left", 0, 3}});
    EXPECT_TRUE(game.RunUntilShown("Second/Check", 20)) << "the pads that came back are the ones at work";
    EXPECT_FALSE(Game::Shows("Fail"));
}

TEST(Puzzle, AKillGivesBackNoPartOfASecondAndExtraTimeStaysExtraTime) {
    PuzzleGame game(1, 1);
    const auto secondsLeft = [] { return std::stoi(TextOf("Seconds")); };
    game.Play({{"Up", 0, -3}});
    // Just past a whole second, which is shown for nearly a second more.
    const int shown = secondsLeft();
    ASSERT_TRUE(game.RunUntil([&] { return secondsLeft() < shown; }, 2));
    game.RunFor(0.85f);
    const int left = secondsLeft();
    game.KillOnceWritten();
    game.Step(2);
    game.Play({{"Up", 0, -3}});
    // The last second is never played; what the drag took is the same either way.
    EXPECT_TRUE(game.RunUntilShown("Fail", static_cast<float>(left) - 1.2f))
        << "the time at the kill, not at its second";

    TapWhenReady(game, "Extra Time");
    ASSERT_TRUE(game.RunUntil([] { return !Game::Shows("Fail"); }, 30));
    game.KillOnceWritten();
    game.Step(2);
    EXPECT_FALSE(Game::Shows("Fail"));
    EXPECT_EQ(TextOf("Seconds"), "15") << "not the section's whole minute";
    EXPECT_EQ(Scenes::FindObject("Time Left")->GetComponent<Engine::Image>()->FillAmount(), 1)
        << "the bar measures the extra time too";
}

TEST(Puzzle, ASectionThatRunsOutOfTimeInTheFirstFrameAfterAQuitKeepsItsPadsForTheExtraTime) {
    const auto timeLeft = [] { return Scenes::FindObject("Time Left")->GetComponent<Engine::Image>()->FillAmount(); };
    const auto expectPadsOnTheBoard = [](std::string_view when) {
        for (const Move& move : Solution{{"Up", 0, -3}, {"Red Left", 2, 2}}) {
            const GridKey cell{move.x, 0, move.z};
            EXPECT_TRUE(PuzzleGame::LiesAt(move.pad, Vec3(cell))) << move.pad << ", " << when;
            EXPECT_TRUE(TileMap::At(cell)->CurCommandObject() ==
                        PuzzleGame::Pad(move.pad)->GetComponent<CommandObject>())
                << move.pad << " is on its tile, " << when;
        }
    };
    for (const bool isKilled : {true, false}) {
        const std::string how = isKilled ? "killed" : "closed";
        PuzzleGame game(1, 1);
        game.Play({{"Up", 0, -3}, {"Red Left", 2, 2}});
        // The last frame with a whole second left: the next one ends the section.
        ASSERT_TRUE(game.RunUntil([&] { return timeLeft() < (1 + Game::frameSeconds) / 60; }, 60)) << how;
        ASSERT_FALSE(Game::Shows("Fail")) << how;
        ASSERT_FALSE(CrowdController::Instance()->AllAgents().empty()) << how;
        isKilled ? game.KillOnceWritten() : game.Restart();
        game.Step();
        ASSERT_TRUE(Game::Shows("Fail")) << how;
        expectPadsOnTheBoard(how + ", lost");
        EXPECT_FALSE(
            std::ranges::any_of(Engine::Store::Keys(),
                                [](const std::string& key) { return key.starts_with("LATEST_LEVEL_SECTION_AGENT"); }))
            << how << ": the crowd that went with the loss is kept no longer";
        // A launch has its video ready only after a moment.
        ASSERT_TRUE(game.RunUntil(&Ads::PavroAds::IsRewardedVideoLoaded)) << how;
        game.RunFor(0.5f);
        expectPadsOnTheBoard(how + ", lost, a moment later");
        if (isKilled)
            Game::Photograph("puzzle-lost-after-a-kill");

        TapWhenReady(game, "Extra Time");
        ASSERT_TRUE(game.RunUntil([] { return !Game::Shows("Fail"); }, 30)) << how;
        game.RunFor(1);
        EXPECT_EQ(TextOf("Seconds"), "15") << how;
        expectPadsOnTheBoard(how + ", with extra time");
    }
}

TEST(Puzzle, ASectionWonJustBeforeTheGameClosesStaysWon) {
    for (const bool isKilled : {true, false}) {
        const std::string how = isKilled ? "killed" : "closed";
        PuzzleGame game(1);
        game.Play(solutions[1][0]);
        ASSERT_TRUE(game.RunUntilShown("First/Check", 20)) << how;
        isKilled ? game.KillOnceWritten() : game.Restart();
        game.Step(2);
        ASSERT_TRUE(game.RunUntil([&] { return game.Section() == "Crossroads(Clone)"; }, 5)) << how;
        EXPECT_TRUE(Game::Shows("First/Check")) << how;

        // The level's last section, and so the level.
        game.Play(solutions[1][1]);
        ASSERT_TRUE(game.RunUntilShown("Second/Check", 20)) << how;
        isKilled ? game.KillOnceWritten() : game.Restart();
        game.Step(2);
        EXPECT_TRUE(game.RunUntilShown("Win", 5)) << how;
        EXPECT_EQ(game.Missions().back(), "Completed type=main name=main_2 id=2 score=0 attempt=1") << how;
    }
}

TEST(Puzzle, GoalsThatFillJustTooLateStillWin) {
    PuzzleGame game(2);
    game.Play(solutions[2][0]);
    ASSERT_TRUE(game.RunUntil([] { return Scenes::Find<GoalTile>()->CurrentProgress() >= 1; }, 20));
    Scenes::Find<LevelManager>()->ConcludeSection(false);
    EXPECT_TRUE(Game::Shows("Fail"));
    EXPECT_TRUE(game.RunUntilShown("Win"));
    EXPECT_FALSE(Game::Shows("Fail"));
}

TEST(Puzzle, ProgressSurvivesARestartAndLeavingFromTheWinScreen) {
    PuzzleGame game(1);
    Scenes::Find<LevelManager>()->RestartLevel();
    game.Step();
    game.Play(solutions[1][0]);
    ASSERT_TRUE(game.RunUntil([&] { return game.Section() == "Crossroads(Clone)"; }, 25));

    game.Restart();
    game.Step(2);
    EXPECT_EQ(game.Section(), "Crossroads(Clone)");
    EXPECT_TRUE(Game::Shows("First/Check"));
    game.Play(solutions[1][1]);
    ASSERT_TRUE(game.RunUntilShown("Win", 25));
    EXPECT_EQ(game.Missions().back(), "Completed type=main name=main_2 id=2 score=0 attempt=2");

    // The popup covers the way home, so the game is closed there.
    game.NextLaunch().scene = "Main Menu";
    game.Restart();
    TapWhenReady(game, "Open Puzzle");
    ASSERT_TRUE(game.RunUntilScene("Puzzle"));
    EXPECT_EQ(game.Section(), "The Leap(Clone)");
    EXPECT_EQ(game.Missions().back(), "Started type=main name=main_3 id=3 attempt=1")
        << "left on the win screen, the level after it had not started";
    game.Restart();
    TapWhenReady(game, "Open Puzzle");
    ASSERT_TRUE(game.RunUntilScene("Puzzle"));
    game.Step(2);
    EXPECT_EQ(game.CountLines("mission Started"), 2) << "a resumed level is no new mission";
    Scenes::Find<LevelManager>()->RestartLevel();
    EXPECT_EQ(game.Missions().back(), "Started type=main name=main_3 id=3 attempt=2");
}

TEST(Puzzle, EveryMissionEventIsSentOnceWhereverTheGameIsLeft) {
    for (const std::string how : {"killed", "closed"}) {
        SCOPED_TRACE(how);
        // A first launch, at the tutorial.
        PuzzleGame game("Puzzle");
        game.RunFor(1.5f);
        game.Play(solutions[0][0]);
        ASSERT_TRUE(game.RunUntilShown("Win", 25));
        game.Leave(how);
        game.Step(2);
        ASSERT_EQ(game.Section(), "Two Colours(Clone)");
        game.Play(solutions[1][0]);
        // In the frame that wins it, its celebration, and the next section.
        ASSERT_TRUE(game.RunUntilShown("First/Check", 20));
        game.Leave(how);
        game.Step(2);
        game.RunFor(1);
        game.Leave(how);
        game.Step(2);
        ASSERT_TRUE(game.RunUntil([&] { return game.Section() == "Crossroads(Clone)"; }, 5));
        game.Leave(how);
        game.Step(2);
        game.Play(solutions[1][1]);
        ASSERT_TRUE(game.RunUntilShown("Win", 25));
        game.Leave(how);
        game.Step(2);

        std::vector<std::string> expected;
        for (const int level : {1, 2}) {
            const std::string mission = fmt::format("type=main name=main_{0} id={0}", level);
            expected.push_back("Started " + mission + " attempt=1");
            for (std::size_t section = 0; section < solutions[level - 1].size(); ++section)
                expected.push_back("Step " + mission + " score=0 attempt=1");
            expected.push_back("Completed " + mission + " score=0 attempt=1");
        }
        expected.push_back("Started type=main name=main_3 id=3 attempt=1");
        EXPECT_EQ(game.Missions(), expected);
    }
}

TEST(Puzzle, StoredIndexesOutsideTheContentStartFromABeginning) {
    for (const auto& [level, section, expected] : {std::tuple{9, 1, "First Turn(Clone)"},
                                                   {-1, 0, "First Turn(Clone)"},
                                                   {1, 2, "Two Colours(Clone)"},
                                                   {1, -1, "Two Colours(Clone)"}}) {
        const PuzzleGame game(level, section);
        EXPECT_EQ(game.Section(), expected);
    }
}

TEST(Puzzle, ASectionLeftWhileItsCrowdIsOnItsWayComesBackWithItAndCountsNobodyTwice) {
    struct Moment {
        std::string name;
        int levelIndex;
        std::function<bool()> isThere;
        /// Other than the level's solution.
        std::function<void(PuzzleGame&)> play;
    };
    const auto anyAgent = [](const std::function<bool(const Character&)>& is) {
        return std::ranges::any_of(CrowdController::Instance()->AllAgents(),
                                   [&](const auto& agent) { return is(*agent); });
    };
    const auto nearGoal = [](const Character& agent) {
        return std::ranges::any_of(Scenes::FindAll<GoalTile>(), [&](const auto& goal) {
            return Math::Distance(goal->Owner()->Position(), agent.Owner()->Position()) < 0.6f;
        });
    };
    const auto justArrived = [&](const Tile& tile) {
        return anyAgent([&](const Character& agent) {
            return !agent.step.IsMoving && agent.Owner()->Position() == tile.Owner()->Position();
        });
    };
    // Each at the end of a frame, which a kill then cuts short.
    const Moment moments[] = {
        // The first agent on the key, and the first in a goal, where a second count would pay.
        {"key", 3, [&] { return justArrived(*Scenes::Find<KeyTile>()); }},
        {"goal", 3, [] { return Scenes::Find<GoalTile>()->CurrentProgress() > 0; }},
        // Its goals full for a second of the second and a half that wins it.
        {"win", 2,
         [fullFor = 0]() mutable {
             return (Scenes::Find<GoalTile>()->CurrentProgress() >= 1 ? ++fullFor : fullFor = 0) >= 60;
         }},
        {"gate", 3, [&] { return Scenes::Find<KeyTile>()->CurrentProgress() >= 1 && anyAgent(nearGoal); }},
        {"leap", 2, [&] { return anyAgent([](const auto& agent) { return agent.Owner()->Position().y > 0.1f; }); }},
        // In the air, with less of its jump of two cells to go than the frame after the relaunch.
        {"landing", 2,
         [&] {
             const CrowdController& crowd = *CrowdController::Instance();
             return anyAgent([&](const Character& agent) {
                 return agent.flight && crowd.Clock() - agent.flight->startedAt > 2 / crowd.CrowdSpeed() - 0.03f;
             });
         }},
        {"portal", 4, [&] { return anyAgent([](const auto& agent) { return agent.Owner()->LocalScale().x < 0.7f; }); }},
        // A goal that nobody reaches any more, on its way down.
        {"decay", 1,
         [] {
             return std::ranges::any_of(Scenes::FindAll<GoalTile>(), [](const auto& goal) {
                 const FillingTile::Fill fill = goal->CurrentFill();
                 return fill.progress > 0.1f && fill.progress < 1 && fill.decayIn <= 0;
             });
         },
         [](PuzzleGame& game) {
             game.Play(solutions[1][0]);
             game.RunFor(4);
             // Blue walks on past its goal.
             game.Play({{"Blue Right", 0, 6}});
         }},
    };

    for (const Moment& moment : moments) {
        // The same play with a kill, with a close, and without either.
        std::map<std::string, std::array<Board, 4>> seen;
        for (const std::string how : {"killed", "closed", "played on"}) {
            SCOPED_TRACE(moment.name + ", " + how);
            PuzzleGame game(moment.levelIndex);
            moment.play ? moment.play(game) : game.Play(solutions[moment.levelIndex].back());
            // A copy, for a moment that counts frames.
            ASSERT_TRUE(game.RunUntil(std::function(moment.isThere), 20));
            seen[how][0] = Board::Now();
            game.Leave(how);
            // Longer than the frames before it, as a real frame may be.
            game.Step(1, 0.03f);
            seen[how][1] = Board::Now();
            game.RunFor(0.1f);
            seen[how][2] = Board::Now();
            game.RunFor(2);
            seen[how][3] = Board::Now();
            if (how == "killed") {
                // Once more, to be seen.
                game.Look(fmt::format("puzzle-{}-before-kill", moment.name));
                game.KillOnceWritten();
                game.Step();
                game.Look(fmt::format("puzzle-{}-after-kill", moment.name));
            }
        }

        for (const std::string how : {"killed", "closed"}) {
            SCOPED_TRACE(moment.name + ", " + how);
            ASSERT_FALSE(seen[how][0].crowd.empty());
            // The first frame after the relaunch is the one that would have come next.
            seen[how][1].ExpectSame(seen["played on"][1], "as it was");
            seen[how][2].ExpectSame(seen["played on"][2], "a few frames on");
            seen[how][3].ExpectSame(seen["played on"][3], "as it would have gone on");
        }
    }
}

TEST(Puzzle, AFillLeftInTheLastFramesOfItsWaitStartsDownOnTheFrameItWouldHave) {
    // With the blue pad taken off the board, the blue goal (and the key) wait their two seconds, which are whole
    // frames: the frame that ends the wait all but ties with its end. A fill resumed from its saved wait settles that
    // tie as the one never left does, and a key lets its glow go, and its gate down, on the same frame.
    // "Two Colours", and "The Gate" with its key.
    for (const int levelIndex : {1, 3})
        for (int framesLeft = 1; framesLeft <= 4; ++framesLeft) {
            const std::string moment = fmt::format("level {}, {} frames before", levelIndex + 1, framesLeft);
            std::map<std::string, std::vector<std::pair<Board, bool>>> seen;
            for (const std::string how : {"killed", "closed", "played on"}) {
                SCOPED_TRACE(moment + ", " + how);
                PuzzleGame game(levelIndex);
                game.Play(solutions[levelIndex][0]);
                game.RunFor(4);
                game.Play({{"Blue Right", 0, 6}});
                ASSERT_TRUE(game.RunUntil(WaitEndsIn(framesLeft), 5));
                game.Leave(how);
                for (int frame = 0; frame < framesLeft + 3; ++frame) {
                    game.Step();
                    seen[how].emplace_back(Board::Now(), KeyGlows());
                }
            }
            for (const std::string how : {"killed", "closed"})
                for (int frame = 0; frame < framesLeft + 3; ++frame) {
                    const std::string what = fmt::format("{}, {}, frame {} after", moment, how, frame);
                    const auto& [board, glowing] = seen[how][frame];
                    board.ExpectSame(seen["played on"][frame].first, what);
                    EXPECT_EQ(glowing, seen["played on"][frame].second) << what << ", the key's glow";
                }
        }
}

TEST(Puzzle, WaitsLeftInTheirLastFramesAfterAnHourInTheLevelEndOnTheFrameTheyWouldHave) {
    // Over an hour in the level before the first drag, while its crowd comes and goes: a float of the game's seconds,
    // or of the section's, is then off by up to a quarter of a millisecond, where a wait rebuilt from the save may be
    // off by a tenth. The game is killed, or closed, at each of the last frames of a goal's wait to decay, or a key's,
    // which take in the last frames of a spawner's wait too; opened again from the splash, it goes on as the game
    // that was never left.
    constexpr int framesTried = 40;
    constexpr int framesAfter = 3;
    const auto boardNow = [] {
        std::vector<std::string> lines = Board::Now().Lines();
        lines.push_back(fmt::format("glow {}", KeyGlows() ? 1 : 0));
        return lines;
    };
    // "Two Colours", and "The Gate" with its key.
    for (const int levelIndex : {1, 3}) {
        SCOPED_TRACE(fmt::format("level {}", levelIndex + 1));
        PuzzleGame game(levelIndex);
        // Past the survivor's intro, where the splash takes a new player.
        game.NextLaunch().beforeStart = [] { Engine::Store::SetInt("SURVIVOR_SPLASH_SCREEN_INTRO_STARTED", 1); };
        game.Step(12'300, 1.f / 3);
        game.Play(solutions[levelIndex][0]);
        game.RunFor(4);
        game.Play({{"Blue Right", 0, 6}});
        ASSERT_TRUE(game.RunUntil(WaitEndsIn(framesTried), 5));
        // Else nothing here is long: the section's clock, which runs no faster than the game's.
        ASSERT_GT(Scenes::Find<LevelManager>()->SectionClock(), 3600);

        Testing::Relaunches relaunches(4);
        std::vector<std::vector<std::string>> played;
        for (int frame = 0; frame < framesTried + framesAfter; ++frame) {
            for (const bool isKilled : {true, false})
                if (frame < framesTried)
                    relaunches.Fork(game, frame, isKilled, [&, frame](Testing::TestApp& app) {
                        auto& copy = static_cast<PuzzleGame&>(app);
                        Testing::Relaunches::Note note;
                        if (!copy.OpenThePuzzle()) {
                            note.errors.push_back("the puzzle did not open");
                            return note;
                        }
                        for (int after = 0; frame + after < framesTried + framesAfter; ++after) {
                            if (after > 0)
                                copy.Step();
                            const std::vector<std::string> lines = boardNow();
                            for (std::size_t i = 0; i < lines.size(); ++i)
                                note.sets[fmt::format("{:03}", after)][fmt::format("{:04}", i)] = lines[i];
                        }
                        note.errors = copy.TakeErrors();
                        return note;
                    });
            game.Step();
            played.push_back(boardNow());
        }

        const auto boardOf = [](const std::vector<std::string>& lines) {
            return std::pair(Board::From(lines).OnTheBoard(), lines.back());
        };
        for (const Testing::Relaunches::Done& done : relaunches.Finish()) {
            const std::string moment =
                fmt::format("{} {} frames before", done.isKilled ? "killed" : "closed", framesTried - done.frame);
            EXPECT_TRUE(done.note.errors.empty())
                << moment << ": " << fmt::format("{}", fmt::join(done.note.errors, "; "));
            EXPECT_EQ(std::ssize(done.note.sets), framesTried + framesAfter - done.frame) << moment;
            for (const auto& [after, noted] : done.note.sets) {
                std::vector<std::string> lines;
                for (const auto& [index, line] : noted)
                    lines.push_back(line);
                const int frame = done.frame + std::stoi(after);
                const auto [board, glow] = boardOf(lines);
                const auto [due, dueGlow] = boardOf(played[frame]);
                board.ExpectSame(due, fmt::format("{}, frame {} after", moment, after));
                EXPECT_EQ(glow, dueGlow) << moment << ", frame " << after << " after, the key's glow";
            }
        }
    }
}

TEST(Puzzle, AStepLeftInItsLastFramesEndsOnTheFrameItWouldHaveOnAFastScreen) {
    // At 240 frames a second a step of one cell at the crowd's pace is 75 frames, and the frame that ends it all but
    // ties with its end.
    constexpr float frameSeconds = 1.f / 240;
    const auto stepEndsIn = [&](int frames) {
        const CrowdController& crowd = *CrowdController::Instance();
        const float perFrame = crowd.CrowdSpeed() * frameSeconds;
        return std::ranges::any_of(crowd.AllAgents(), [&](const Ref<Character>& agent) {
            return agent->step.IsMoving && std::abs(1 - agent->step.MoveProgress - frames * perFrame) < perFrame / 2;
        });
    };
    for (int framesLeft = 1; framesLeft <= 6; ++framesLeft) {
        const std::string moment = fmt::format("{} frames before", framesLeft);
        std::map<std::string, std::vector<Board>> seen;
        for (const std::string how : {"killed", "closed", "played on"}) {
            SCOPED_TRACE(moment + ", " + how);
            PuzzleGame game(1);
            game.Play(solutions[1][0]);
            for (int frame = 0; frame < 240 && !stepEndsIn(framesLeft); ++frame)
                game.Step(1, frameSeconds);
            ASSERT_TRUE(stepEndsIn(framesLeft));
            game.Leave(how);
            for (int frame = 0; frame < framesLeft + 3; ++frame) {
                game.Step(1, frameSeconds);
                seen[how].push_back(Board::Now());
            }
        }
        for (const std::string how : {"killed", "closed"})
            for (int frame = 0; frame < framesLeft + 3; ++frame)
                seen[how][frame].ExpectSame(seen["played on"][frame],
                                            fmt::format("{}, {}, frame {} after", moment, how, frame));
    }
}

TEST(Puzzle, AnAgentThatLandsInAGoalCountsOnceWhateverTheMomentOfAKill) {
    // The jump lands in the goal.
    const std::map<std::string, std::string> section = {{"puzzle/sections/Own.template.yaml", R"(
components:
  - !PavroKit::Puzzle::LevelSection
    characterColors: [puzzle/colors/Red]
    commands: [puzzle/commands/Jump]
    goalTiles: ["@Red Goal"]
children:
  - name: Layout
    position: [0, 0, 2]
    children:
      - { from: puzzle/tiles/Spawner, position: [-2, 0, -3] }
      - { from: puzzle/tiles/Red Goal, position: [-2, 0, 1] }
)"}};
    for (const bool isKilled : {true, false}) {
        PuzzleGame game(section);
        game.Play({{"Jump", -2, -1}});
        const Ref<GoalTile> goal = Scenes::Find<GoalTile>();
        ASSERT_TRUE(game.RunUntil([&] { return goal->CurrentProgress() > 0; }, 10));
        const float fill = goal->CurrentProgress();
        const std::size_t crowd = CrowdController::Instance()->AllAgents().size();
        if (isKilled)
            game.KillOnceWritten();
        game.Step();
        EXPECT_NEAR(Scenes::Find<GoalTile>()->CurrentProgress(), fill, 0.01f) << isKilled;
        EXPECT_EQ(CrowdController::Instance()->AllAgents().size(), crowd) << isKilled;
    }
}

TEST(Puzzle, AJumpLeftInItsLastFramesBeforeItsFourthCellMeetsItOnTheFrameItWouldHave) {
    // Four cells at the crowd's pace are 75 frames: the frame that brings a jump to its fourth cell all but ties with
    // that moment. A jump of four lands then, one of five meets a pit there, and one of five into a portal begins to
    // shrink into it, which only its scale shows.
    struct Case {
        std::string name;
        std::string jump;
        std::string tiles;
    };
    const Case cases[] = {
        {"landing", "jumpLength: 4", ""},
        {"a pit", "jumpLength: 5, canBeBlockedDuringJump: true", "- { from: puzzle/tiles/Pit, position: [0, 0, 3] }"},
        {"a portal", "jumpLength: 5",
         R"(- { name: Entrance, from: puzzle/tiles/Portal, position: [0, 0, 4], components: [!PavroKit::Puzzle::PortalTile { portalOutro: "@Exit" }] }
      - { name: Exit, from: puzzle/tiles/Portal, position: [3, 0, 0], components: [!PavroKit::Puzzle::PortalTile { portalOutro: "@Entrance" }] })"},
    };
    const auto atTheFourthCellIn = [](int frames) {
        return [=] {
            const CrowdController& crowd = *CrowdController::Instance();
            return std::ranges::any_of(crowd.AllAgents(), [&](const Ref<Character>& agent) {
                if (!agent->flight)
                    return false;
                const double left = 4 / crowd.CrowdSpeed() - (crowd.Clock() - agent->flight->startedAt);
                return std::abs(left - frames * Game::frameSeconds) < Game::frameSeconds / 2;
            });
        };
    };
    struct Seen {
        Board board;
        std::vector<Vec3> scales;
    };
    const auto now = [] {
        Seen seen{Board::Now(), {}};
        for (const Ref<Character>& agent : CrowdController::Instance()->AllAgents())
            seen.scales.push_back(agent->Owner()->LocalScale());
        return seen;
    };
    for (const Case& jump : cases) {
        const std::map<std::string, std::string> files = {
            {"puzzle/commands/Jump.asset.yaml",
             fmt::format("!PavroKit::Puzzle::JumpCommand {{ {}, jumpHeight: 2.4, jumpScale: 1.25 }}", jump.jump)},
            {"puzzle/sections/Own.template.yaml", fmt::format(R"(
components:
  - !PavroKit::Puzzle::LevelSection
    characterColors: [puzzle/colors/Red]
    commands: [puzzle/commands/Jump]
    goalTiles: ["@Red Goal"]
children:
  - name: Layout
    position: [0, 0, 2]
    children:
      - {{ from: puzzle/tiles/Spawner, position: [0, 0, -3] }}
      - {{ from: puzzle/tiles/Red Goal, position: [3, 0, -3] }}
      {}
)",
                                                              jump.tiles)}};
        for (int framesLeft = 1; framesLeft <= 4; ++framesLeft) {
            std::map<std::string, std::vector<Seen>> seen;
            for (const std::string how : {"killed", "closed", "played on"}) {
                SCOPED_TRACE(fmt::format("{}, {} frames before, {}", jump.name, framesLeft, how));
                PuzzleGame game(files);
                game.Play({{"Jump", 0, -1}});
                ASSERT_TRUE(game.RunUntil(atTheFourthCellIn(framesLeft), 10));
                game.Leave(how);
                for (int frame = 0; frame < framesLeft + 2; ++frame) {
                    game.Step();
                    seen[how].push_back(now());
                }
            }
            for (const std::string how : {"killed", "closed"})
                for (int frame = 0; frame < framesLeft + 2; ++frame) {
                    const std::string what =
                        fmt::format("{}, {} frames before, {}, frame {} after", jump.name, framesLeft, how, frame);
                    const Seen& is = seen[how][frame];
                    const Seen& due = seen["played on"][frame];
                    is.board.ExpectSame(due.board, what);
                    for (std::size_t i = 0; i < std::min(is.scales.size(), due.scales.size()); ++i)
                        EXPECT_LT(Math::Distance(is.scales[i], due.scales[i]), 0.001f)
                            << what << ", agent " << i << "'s scale: " << Board::Text(is.scales[i]) << " (expected "
                            << Board::Text(due.scales[i]) << ")";
                }
        }
    }
}

namespace {

/// A section for a jump pad over a gate: agents of `colors` come `spawnDelay` seconds apart and cross a key on their
/// way, where a blue opens the gate (at `gateZ` along the layout) and a red shuts it; a red goal off their way ends
/// the section. The gate slides within a frame.
std::map<std::string, std::string> JumpOverAGate(int jumpLength, std::string_view colors, float spawnDelay, int gateZ) {
    return {{"puzzle/commands/Jump.asset.yaml",
             fmt::format("!PavroKit::Puzzle::JumpCommand {{ jumpLength: {}, jumpHeight: 2.4, jumpScale: 1.25, "
                         "canBeBlockedDuringJump: true }}",
                         jumpLength)},
            {"puzzle/sections/Own.template.yaml", fmt::format(R"(
components:
  - !PavroKit::Puzzle::LevelSection
    characterColors: [{}]
    commands: [puzzle/commands/Jump]
    goalTiles: ["@Red Goal"]
children:
  - name: Layout
    position: [0, 0, 2]
    children:
      - {{ from: puzzle/tiles/Spawner, position: [0, 0, -3], components: [!PavroKit::Puzzle::SpawnerTile {{ spawnDelay: {} }}] }}
      - from: puzzle/tiles/Key
        position: [0, 0, -2]
        components:
          - !PavroKit::Puzzle::KeyTile
            requiredColor: puzzle/colors/Blue
            blockTile: "@Gate/Block"
            progressIncreasePerAgent: 1
            progressDecreasePerAgent: 1
            progressDecreseDelay: 1000
            animationLerpSpeed: 100
      - {{ from: puzzle/tiles/Gate, position: [0, -1, {}] }}
      - {{ from: puzzle/tiles/Red Goal, position: [3, 0, -3] }}
)",
                                                              colors, spawnDelay, gateZ)}};
}

}

TEST(Puzzle, AJumpTakenUpAfterAKillMeetsTheBlockThatItsTakeOffFound) {
    // Each agent crosses the key on its way to a jump over the gate: blue opens the gate, red shuts it. They come a
    // cell and a half apart, so the next two cross while one is in the air before it reaches the gate, and the third
    // after. The gate slides within a frame, so that it stands still while the one past it is still in the air.
    const auto files = JumpOverAGate(4, "puzzle/colors/Blue, puzzle/colors/Red, puzzle/colors/Red", 0.5f, 2);
    struct Moment {
        std::string name;
        /// Whether the take-off found the gate shut, and the share of the jump flown, against the share at the gate.
        bool foundTheGate;
        float from;
        float to;
        /// Whether the gate is shut at the quit.
        bool shut = !foundTheGate;
    };
    // Each with the gate changed since the take-off. A blue flies over the gate that a red shuts behind it; a red
    // meets it, for a blue opens it and the next red shuts it again before it gets there; and a red that has flown past
    // it open is not stopped as the next red shuts it, before the quit or after.
    const Moment moments[] = {
        {"shut since", false, 0, 0.7f},
        {"opened since", true, -1, -0.05f},
        {"opened and passed", true, 0.02f, 0.1f},
        {"passed and shut since", true, 0, 1, true},
    };

    for (const Moment& moment : moments) {
        const auto isThere = [&] {
            const CrowdController& crowd = *CrowdController::Instance();
            const Ref<DespawnerTile> gate = Scenes::Find<DespawnerTile>();
            const bool shut = gate->IsActive();
            // Where the key leaves it, shut or open: a relaunch does not slide it on.
            const bool still = Math::Approximately(gate->Owner()->Position().y, shut ? 0 : -0.6f);
            return shut == moment.shut && still &&
                   std::ranges::any_of(crowd.AllAgents(), [&](const Ref<Character>& agent) {
                       if (!agent->flight || (agent->flight->obstruction.cell > 0) != moment.foundTheGate)
                           return false;
                       const float flown = (crowd.Clock() - agent->flight->startedAt) * crowd.CrowdSpeed() / 4;
                       const float atTheGate = moment.foundTheGate ? agent->flight->obstruction.threshold : 0;
                       return flown >= atTheGate + moment.from && flown < atTheGate + moment.to;
                   });
        };
        std::map<std::string, std::array<Board, 3>> seen;
        for (const std::string how : {"killed", "closed", "played on"}) {
            SCOPED_TRACE(moment.name + ", " + how);
            PuzzleGame game(files);
            game.Play({{"Jump", 0, -1}});
            ASSERT_TRUE(game.RunUntil(isThere, 10));
            seen[how][0] = Board::Now();
            game.Leave(how);
            game.Step(1, 0.03f);
            seen[how][1] = Board::Now();
            game.RunFor(1.5f);
            seen[how][2] = Board::Now();
        }
        for (const std::string how : {"killed", "closed"}) {
            SCOPED_TRACE(moment.name + ", " + how);
            seen[how][1].ExpectSame(seen["played on"][1], "as it was");
            seen[how][2].ExpectSame(seen["played on"][2], "past the gate");
        }
    }
}

TEST(Puzzle, AJumpTakenUpInTheFramesAfterItPassedAnOpenGateFliesOnAsTheGateShuts) {
    // The first red takes off with the gate shut, the blue behind it opens it, and the next red shuts it on the frame
    // after the first has flown four cells of five to it: 75 frames, which all but tie with that moment.
    const auto files = JumpOverAGate(5, "puzzle/colors/Red, puzzle/colors/Blue, puzzle/colors/Red", 0.79f, 3);
    const auto hasFlown = [](int frames) {
        return [=] {
            const CrowdController& crowd = *CrowdController::Instance();
            return std::ranges::any_of(crowd.AllAgents(), [&](const Ref<Character>& agent) {
                return agent->flight && agent->flight->obstruction.cell > 0 &&
                       std::abs(crowd.Clock() - agent->flight->startedAt - frames * Game::frameSeconds) <
                           Game::frameSeconds / 2;
            });
        };
    };
    for (int flown = 73; flown <= 75; ++flown) {
        std::map<std::string, std::vector<Board>> seen;
        for (const std::string how : {"killed", "closed", "played on"}) {
            SCOPED_TRACE(fmt::format("{} frames flown, {}", flown, how));
            PuzzleGame game(files);
            game.Play({{"Jump", 0, -1}});
            ASSERT_TRUE(game.RunUntil(hasFlown(flown), 10));
            ASSERT_FALSE(Scenes::Find<DespawnerTile>()->IsActive());
            game.Leave(how);
            for (int frame = 0; frame < 4; ++frame) {
                game.Step();
                seen[how].push_back(Board::Now());
            }
            EXPECT_TRUE(Scenes::Find<DespawnerTile>()->IsActive());
        }
        for (const std::string how : {"killed", "closed"})
            for (int frame = 0; frame < 4; ++frame)
                seen[how][frame].ExpectSame(seen["played on"][frame],
                                            fmt::format("{} frames flown, {}, frame {} after", flown, how, frame));
    }
}
