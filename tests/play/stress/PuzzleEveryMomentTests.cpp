// The puzzle killed, or closed, at a great many moments of a player's way through its whole campaign from the splash:
// the tutorial, a level of two sections won, its second section lost to the clock with the extra time taken and then
// declined for a retry, the level won on its second attempt, two sections left for home mid-way and resumed, and the
// campaign played through to its first level after the tutorial, where a goal is left to empty. Each launch after a
// quit, with the puzzle opened again from home as a player does, must hold to what a quit may leave:
// - a section under way comes back as the run held it a frame later, or as it came back when the run itself returned
//   to it: the crowd, the fills of goals and keys, the blocks, the pads on the board and the clock, and the progress
//   as it was; and so a frame later too, and two seconds on unless the player did something meanwhile, by when the
//   spawners' waits, the order of colours, the decay of the fills and how long the goals have been full have shown;
// - a lost section is retried, as its popup offers: the level's first section as it begins, one attempt more, no time
//   given;
// - anywhere else the progress is one that the run itself passed through about then, before the player played on in
//   a section: a won section or level is never lost, and none is gained without playing it;
// - and the publisher has heard of the missions as it had from the run where the run showed what the copy settles on:
//   each event once, none missing.
//
// Two passes of the same run: the first notes the save, the screen and the board frame by frame; the second plays it
// again and forks at each chosen frame a copy that quits, launches again from the splash with random numbers of its
// own, opens the puzzle and writes down what it holds, at its first two frames, two seconds on, and once a celebration
// cut short would have ended.
//
// Without PAVRO_EVERY_MOMENT, the short form kills and closes the game at each change of screen, of the progress, of
// the pads on the board and of the clock's start, and as a fill begins to fall, at the frame before it and at the one
// after; and a second before a fill begins to fall. The long form sets PAVRO_EVERY_MOMENT to "kill", "close" or
// "both", with PAVRO_EVERY_MOMENT_AROUND (12) frames after each change and two before, PAVRO_EVERY_MOMENT_SPREAD (120)
// between tries elsewhere, and PAVRO_EVERY_MOMENT_JOBS (4) copies at once in each of the hunt's `huntShards` tests,
// which play both passes and each quit at a share of the chosen frames. Every quit that broke the rule goes to the
// shard's file in the folder PAVRO_EVERY_MOMENT_REPORT (every-moment), with what came back against what was due; what
// is known and still open (`KnownOpen`) is counted there, and fails nothing. PAVRO_EVERY_MOMENT_IDLE (0) is how many
// seconds the player first leaves the home screen open, so that the whole run comes late in a long launch.
// PAVRO_EVERY_MOMENT_DUMP names a file for the first pass, frame by frame, to check a judgement by hand against the
// run; the hunt then only writes it.
#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "play/Puzzle.h"
#include "play/stress/Monkey.h"
#include "play/stress/Relaunches.h"
#include "presentation/kui/KUIElementBase.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace Testing {
namespace {

using Engine::Scenes;
using PavroKit::KUI::KUIElementBase;
using PavroKit::Puzzle::LevelManager;

constexpr std::string_view lostKey = "LATEST_LEVEL_SECTION_LOST";
constexpr std::string_view wonKey = "LATEST_LEVEL_SECTION_WON";
constexpr std::string_view attemptKey = "LATEST_LEVEL_ATTEMPT_NUMBER";
constexpr std::string_view sectionIndexKey = "LATEST_LEVEL_SECTION_INDEX";
/// Saved on every frame of a section under way.
constexpr std::string_view sectionClockKey = "LATEST_LEVEL_SECTION_CLOCK";
constexpr std::string_view levelNumberKey = "LATEST_LEVEL_NUMBER";
/// How far the publisher has heard of the latest mission.
constexpr std::string_view reportedLevelKey = "NORV_ANALYTICS_REPORTED_LEVEL_NUMBER";
constexpr std::string_view reportedAttemptKey = "NORV_ANALYTICS_REPORTED_ATTEMPT_NUMBER";
constexpr std::string_view reportedSectionsKey = "NORV_ANALYTICS_REPORTED_SECTIONS";

/// The entries of the section under way, which the board tells better than their numbers do.
bool IsOfTheSection(const std::string& key) {
    return key.starts_with("LATEST_LEVEL_SECTION_") && key != sectionIndexKey && key != lostKey && key != wonKey;
}

/// Entries that follow the clock rather than what the player holds. The puzzle spends no energy; after a long wait at
/// home it may be near a recharge, which the seconds that a launch after a quit takes to come back may have reached.
bool IsNoise(const std::string& key) {
    static const bool isRecharging = SettingOr("PAVRO_EVERY_MOMENT_IDLE", 0) > 0;
    return key == "INITIAL_INTERSITIAL_PASSED_TIME" || (isRecharging && key.starts_with("Energy"));
}

/// Where the player stands: the save without the section under way.
Entries Progress(const Entries& save) {
    Entries progress;
    for (const auto& [key, value] : save)
        if (!IsOfTheSection(key) && !IsNoise(key))
            progress.emplace(key, value);
    return progress;
}

/// The level's title ("Level 2"), and the section on the board.
std::string LevelNow() {
    std::string level;
    if (Game::Shows("Header/Title"))
        level = TextOf("Header/Title");
    const auto manager = Scenes::Find<LevelManager>();
    if (const auto& section = manager ? manager->CurrentLevelSection() : nullptr) {
        std::string name = section->Owner()->Name();
        if (name.ends_with("(Clone)"))
            name.resize(name.size() - std::string_view("(Clone)").size());
        level += ", " + name;
    }
    return level;
}

std::string ScreenNow() {
    std::string screen(Scenes::Active().name);
    if (!Scenes::Find<LevelManager>())
        return screen;
    screen += ", " + LevelNow();
    // The tutorial's hint stays until the pad lies right.
    for (const std::string_view shown : {"First/Check", "Second/Check", "Hint"})
        if (Game::Shows(shown))
            screen += fmt::format(", {}", shown);
    // Not while it fades out.
    for (const std::string_view popup : {"Fail", "Win"})
        if (const auto panel = Scenes::FindObject(popup); panel && panel->GetComponent<KUIElementBase>()->Visible)
            screen += fmt::format(", {}", popup);
    return screen;
}

struct Moment {
    std::string screen;
    /// The level's title, which its sections share, and the section.
    std::string title;
    std::string section;
    bool isRunning = false;
    /// Whether the pointer went down or up in that frame, which may have moved a pad or started the clock.
    bool isGesture = false;
    std::shared_ptr<const Entries> save;
    std::shared_ptr<const Entries> progress;
    /// Where the pads lie, and whether the clock has started and what it measures.
    std::string pads;
    /// In the puzzle's scene only.
    std::optional<PuzzleBoard> board;
    /// How many mission events the publisher has heard of.
    int missions = 0;
};

Moment Now() {
    Moment moment{.screen = ScreenNow(),
                  .isGesture = Engine::Input::WasPointerPressed() || Engine::Input::WasPointerReleased()};
    if (const auto manager = Scenes::Find<LevelManager>()) {
        const std::string level = LevelNow();
        moment.title = level.substr(0, level.find(", "));
        moment.section = level.substr(std::min(level.size(), moment.title.size() + 2));
        moment.isRunning = manager->IsLevelInProgress();
        moment.board = PuzzleBoard::Now();
    }
    return moment;
}

/// The player's way: the tutorial; the level of two sections, its second lost twice to the clock (extra time taken,
/// then a retry), and won on its second attempt; the next level left for home mid-way, resumed and won; the one after
/// left with its crowd on the board, and won when the player comes back; the last, and the first after the tutorial
/// again.
void PlayThePuzzle(PuzzleGame& game) {
    const auto& solutions = PuzzleGame::solutions;
    const auto awaitSection = [&](std::string_view name) {
        EXPECT_TRUE(game.RunUntil([&] { return ScreenNow().find(name) != std::string::npos; }, 25)) << name;
        game.RunFor(1.5f);
    };
    const auto nextLevel = [&] {
        EXPECT_TRUE(game.RunUntilShown("Win", 25));
        game.RunFor(1);
        TapWhenReady(game, "Next");
    };
    const auto homeAndBack = [&] {
        TapWhenReady(game, "Go Home");
        EXPECT_TRUE(game.RunUntilScene("Main Menu"));
        game.RunFor(1);
        EXPECT_TRUE(game.OpenThePuzzle());
    };
    // A launch that has run for long holds its game time as a float less well than the launches after a quit do.
    if (const int idle = SettingOr("PAVRO_EVERY_MOMENT_IDLE", 0); idle > 0) {
        ASSERT_TRUE(game.RunUntilShown("Open Puzzle", 20));
        game.Step(idle * 3, 1.f / 3);
    }
    ASSERT_TRUE(game.OpenThePuzzle());
    game.RunFor(1.5f);

    // The tutorial, with a pad first put where it does not belong.
    game.Play({{"Right", 0, 0}});
    game.RunFor(1);
    game.Play(solutions[0][0]);
    nextLevel();

    awaitSection("Two Colours");
    game.Play(solutions[1][0]);
    awaitSection("Crossroads");
    game.Play({{"Up", 0, -3}});
    EXPECT_TRUE(game.RunUntilShown("Fail", 61));
    game.RunFor(1);
    TapWhenReady(game, "Extra Time");
    EXPECT_TRUE(game.RunUntil([] { return !Game::Shows("Fail"); }, 30));
    game.RunFor(1);
    game.Play({{"Red Left", 2, 2}});
    EXPECT_TRUE(game.RunUntilShown("Fail", 16));
    game.RunFor(1);
    TapWhenReady(game, "Retry");

    awaitSection("Two Colours");
    game.Play(solutions[1][0]);
    awaitSection("Crossroads");
    game.Play(solutions[1][1]);
    nextLevel();

    awaitSection("The Leap");
    game.Play({solutions[2][0][0]});
    game.RunFor(3);
    homeAndBack();
    game.RunFor(1);
    game.Play({solutions[2][0][1]});
    nextLevel();

    // Left with its crowd on its way through the gate, which goes on when the player comes back.
    awaitSection("The Gate");
    game.Play(solutions[3][0]);
    game.RunFor(4);
    homeAndBack();
    nextLevel();

    // The campaign's last level, after which it starts again past its tutorial.
    awaitSection("The Portal");
    game.Play(solutions[4][0]);
    nextLevel();
    awaitSection("Level 6, Two Colours");

    // A goal that nobody reaches any more, on its way down: the blue pad taken off the board.
    game.Play(solutions[1][0]);
    game.RunFor(4);
    game.Play({{"Blue Right", 0, 6}});
    game.RunFor(3);
}

/// Its parameter is the shard.
class EveryMomentOfThePuzzle : public testing::TestWithParam<int> {
protected:
    std::unique_ptr<PuzzleGame> Launch() const {
        return std::make_unique<PuzzleGame>("", [] {
            SetFixedDate();
            Engine::Screen::SetSize(540, 960);
            // Past the survivor's intro, which a new player's first launch opens.
            if (!Engine::Store::Has("SURVIVOR_SPLASH_SCREEN_INTRO_STARTED"))
                Engine::Store::SetInt("SURVIVOR_SPLASH_SCREEN_INTRO_STARTED", 1);
            // Drawn anew for each save, where both passes must have the same.
            if (!Engine::Store::Has("ENGINE_INSTALLATION_ID"))
                Engine::Store::SetString("ENGINE_INSTALLATION_ID", "0123456789abcdef0123456789abcdef");
        });
    }

    /// Each frame of the first pass, the save and the progress shared with the frame before when they are the same.
    void Note(const PuzzleGame& game) {
        Moment moment = Now();
        moment.missions = game.CountLines("Analytics: mission ");
        const Entries save = SaveNow();
        const bool isSame = !run.empty() && *run.back().save == save;
        moment.save = isSame ? run.back().save : std::make_shared<const Entries>(save);
        const Entries progress = Progress(save);
        moment.progress = !run.empty() && *run.back().progress == progress ? run.back().progress
                                                                           : std::make_shared<const Entries>(progress);
        for (const std::string_view key :
             {"LATEST_LEVEL_SECTION_PADS", "LATEST_LEVEL_SECTION_TIME_STARTED", "LATEST_LEVEL_SECTION_TIME_SPAN"})
            if (const auto found = save.find(std::string(key)); found != save.end())
                moment.pads += found->second + ";";
        run.push_back(std::move(moment));
    }

    /// Whether a goal or a key is emptying at `frame`, in the same section as in the frame before.
    bool IsAFillFalling(int frame) const {
        if (frame < 1 || !run[frame].board || !run[frame - 1].board || run[frame].section != run[frame - 1].section)
            return false;
        const std::vector<float>& is = run[frame].board->fills;
        const std::vector<float>& was = run[frame - 1].board->fills;
        for (std::size_t i = 0; i < std::min(is.size(), was.size()); ++i)
            if (is[i] < was[i])
                return true;
        return false;
    }

    std::vector<int> Plan() const {
        const int around = SettingOr("PAVRO_EVERY_MOMENT_AROUND", 12);
        const int spread = SettingOr("PAVRO_EVERY_MOMENT_SPREAD", form.isShort ? 100000 : 120);
        const auto changes = [&](int frame) {
            const Moment& was = run[frame - 1];
            const Moment& is = run[frame];
            return is.screen != was.screen || *is.progress != *was.progress || is.pads != was.pads ||
                   IsAFillFalling(frame) > IsAFillFalling(frame - 1);
        };
        std::vector<int> frames =
            FramesToTry(static_cast<int>(run.size()), changes, form.isShort ? 1 : 2, form.isShort ? 2 : around, spread);
        // And a second before a fill begins to fall, while it waits to.
        for (int frame = 61; frame < std::ssize(run); ++frame)
            if (IsAFillFalling(frame) > IsAFillFalling(frame - 1))
                frames.push_back(frame - 60);
        std::ranges::sort(frames);
        frames.erase(std::ranges::unique(frames).begin(), frames.end());
        // After a long wait at home, only the puzzle's own frames: a copy quit at home opens the puzzle at once, where
        // the run waits on, and the home screen's frames are the short run's to try.
        if (SettingOr("PAVRO_EVERY_MOMENT_IDLE", 0) > 0) {
            const auto opened =
                std::ranges::find_if(run, [](const Moment& moment) { return moment.screen.starts_with("Puzzle"); });
            const auto first = static_cast<int>(opened - run.begin());
            std::erase_if(frames, [&](int frame) { return frame < first; });
        }
        return frames;
    }

    /// In the copy: the puzzle opened again, and what it holds at its first frame and once settled.
    static Relaunches::Note Relaunch(TestApp& app) {
        auto& game = static_cast<PuzzleGame&>(app);
        Relaunches::Note note;
        if (!game.OpenThePuzzle()) {
            note.errors.push_back("the puzzle could not be opened from " + ScreenNow());
            return note;
        }
        note.sets["first"] = Progress(SaveNow());
        note.sets["screens"]["first"] = ScreenNow();
        const auto noteBoard = [&](const std::string& name) {
            const std::vector<std::string> lines = PuzzleBoard::Now().Lines();
            for (std::size_t i = 0; i < lines.size(); ++i)
                note.sets[name][fmt::format("{:04}", i)] = lines[i];
        };
        noteBoard("board");
        game.Step();
        noteBoard("next board");
        // Where what the board does not show has come out: the spawners' waits, the order of colours, the decay of the
        // fills and how long the goals have all been full.
        game.Step(laterFrames);
        noteBoard("later board");
        // Long enough for a won section's celebration and fade, which a relaunch concludes.
        game.RunFor(4.5f - laterFrames * TestApp::frameSeconds);
        note.sets["settled"] = Progress(SaveNow());
        note.screen = ScreenNow();
        const std::vector<std::string> missions = game.Missions();
        for (std::size_t i = 0; i < missions.size(); ++i)
            note.sets["missions"][fmt::format("{:03}", i)] = missions[i];
        note.errors = game.TakeErrors();
        return note;
    }

    /// The first frame after `frame` in the puzzle's scene: the frame that a section left at `frame` comes back to.
    std::optional<int> ComesBackTo(int frame) const {
        for (int next = frame + 1; next < std::ssize(run); ++next)
            if (run[next].board)
                return next;
        return std::nullopt;
    }

    /// The first frame of the level under way at `frame`: its first section, at its whole time.
    int LevelStart(int frame) const {
        while (frame > 0 && run[frame - 1].board && run[frame - 1].title == run[frame].title)
            --frame;
        return frame;
    }

    static PuzzleBoard BoardIn(const Relaunches::Note& note, const std::string& name) {
        std::vector<std::string> lines;
        for (const auto& [index, line] : note.sets.at(name))
            lines.push_back(line);
        return PuzzleBoard::From(lines);
    }

    /// What the copy's board holds against the run's board at `frame`, but for what a gesture of the run in that frame
    /// changed, which the relaunch did not do: a pad moved, which then lies as it lay a frame before, or the clock
    /// started, which then still waits at its whole time as it did a frame before.
    std::vector<std::string> BoardAgainst(const PuzzleBoard& board, int frame) const {
        PuzzleBoard expected = *run[frame].board;
        if (run[frame].isGesture) {
            if (const std::optional<PuzzleBoard>& before = run[frame - 1].board) {
                expected.pads = before->pads;
                if (before->timeLeft == 1 && board.seconds == before->seconds && board.timeLeft == 1) {
                    expected.seconds = before->seconds;
                    expected.timeLeft = 1;
                }
            } else {
                expected.pads = board.pads;
                expected.seconds = board.seconds;
                expected.timeLeft = board.timeLeft;
            }
        }
        return board.OnTheBoard().Differences(expected.OnTheBoard());
    }

    /// Whether the run stayed in the puzzle from `from` to `to`, both included, with no gesture of the player's.
    bool IsLeftAlone(int from, int to) const {
        if (to >= std::ssize(run))
            return false;
        for (int frame = from; frame <= to; ++frame)
            if (!run[frame].board || run[frame].isGesture)
                return false;
        return true;
    }

    static std::string Lines(const std::vector<std::string>& differences) {
        std::string text;
        for (const std::string& difference : differences)
            text += "\n    " + difference;
        return text;
    }

    /// Judges one launch after a quit, against the rule for where the quit found the player: what it broke, if
    /// anything.
    std::vector<std::string> Judge(const Relaunches::Done& attempt) const {
        const Moment& moment = run[attempt.frame];
        const Relaunches::Note& note = attempt.note;
        std::vector<std::string> faults;
        for (const std::string& error : note.errors)
            faults.push_back("error: " + error);
        if (!note.sets.contains("first"))
            return faults;
        const Entries& first = note.sets.at("first");
        const std::string& firstScreen = note.sets.at("screens").at("first");
        const PuzzleBoard board = BoardIn(note, "board");
        const Entries& save = *moment.save;

        // As the run had them where it showed the same, from the quit on; a screen that it did not show is judged
        // below.
        std::vector<std::string> missions;
        if (const auto reported = note.sets.find("missions"); reported != note.sets.end())
            for (const auto& [index, mission] : reported->second)
                missions.push_back(mission);
        const auto isAsTheRun = [&](const Moment& then) {
            return then.screen == note.screen && then.missions == std::ssize(missions) &&
                   std::equal(missions.begin(), missions.end(), runMissions.begin());
        };
        if (std::ranges::any_of(run.begin() + attempt.frame, run.end(),
                                [&](const Moment& then) { return then.screen == note.screen; }) &&
            std::none_of(run.begin() + attempt.frame, run.end(), isAsTheRun))
            faults.push_back(fmt::format("the publisher heard of other missions than from the run as it showed the "
                                         "same:\n    {}",
                                         fmt::join(missions, "\n    ")));

        if (save.contains(std::string(lostKey))) {
            // Retried: the level's first section, one attempt more, and the section's whole time.
            Entries due = *moment.progress;
            due.erase(std::string(lostKey));
            due[std::string(sectionIndexKey)] = "0i";
            const int attemptDue =
                std::stoi(save.count(std::string(attemptKey)) ? save.at(std::string(attemptKey)) : "1") + 1;
            due[std::string(attemptKey)] = fmt::format("{}i", attemptDue);
            // Its start reported.
            if (const auto number = save.find(std::string(levelNumberKey)); number != save.end())
                due[std::string(reportedLevelKey)] = number->second;
            due[std::string(reportedAttemptKey)] = fmt::format("{}i", attemptDue);
            due[std::string(reportedSectionsKey)] = "0i";
            if (const auto differences = Differences(first, due); !differences.empty())
                faults.push_back("held, against the lost level retried:" + Lines(differences));
            const Moment& start = run[LevelStart(attempt.frame)];
            const std::string dueScreen = fmt::format("Puzzle, {}, {}", start.title, start.section);
            if (firstScreen != dueScreen)
                faults.push_back(fmt::format("showed other than the level's first section: \"{}\" (expected \"{}\")",
                                             firstScreen, dueScreen));
            if (board.seconds != start.board->seconds || board.timeLeft != 1)
                faults.push_back(fmt::format("the retried level's clock: {} and {} left (expected {} and 1)",
                                             board.seconds, board.timeLeft, start.board->seconds));
            // Begun anew: no pad on the board, no fill, and nothing of the crowd that was.
            if (const auto differences = board.OnTheBoard().Differences(start.board->OnTheBoard());
                !differences.empty())
                faults.push_back("held a board other than the level's at its start:" + Lines(differences));
            return faults;
        }

        const bool isUnderWay = !save.contains(std::string(wonKey)) &&
                                (moment.board ? moment.isRunning : save.contains(std::string(sectionClockKey)));
        if (isUnderWay) {
            if (const std::optional<int> back = ComesBackTo(attempt.frame)) {
                const Moment& due = run[*back];
                if (const auto differences = Differences(first, *due.progress); !differences.empty())
                    faults.push_back("held, against the section under way:" + Lines(differences));
                // A pad that the run let go of on its tile then may have met the tutorial's step.
                const auto withoutHint = [&](std::string screen) {
                    if (const auto hint = screen.find(", Hint"); hint != std::string::npos && due.isGesture)
                        screen.erase(hint, std::string_view(", Hint").size());
                    return screen;
                };
                if (withoutHint(firstScreen) != withoutHint(due.screen))
                    faults.push_back(fmt::format("showed \"{}\" in place of the section under way (\"{}\")",
                                                 firstScreen, due.screen));
                if (const auto differences = BoardAgainst(board, *back); !differences.empty())
                    faults.push_back(fmt::format("held a board other than the run's at frame {}:", *back) +
                                     Lines(differences));
                // And a frame on, unless the run left the puzzle then, or a pad that the run placed has turned the
                // crowd.
                if (const int after = *back + 1;
                    after < std::ssize(run) && run[after].board && !run[*back].isGesture && !run[after].isGesture)
                    if (const auto differences = BoardAgainst(BoardIn(note, "next board"), after); !differences.empty())
                        faults.push_back(fmt::format("held a board other than the run's a frame later, at {}:", after) +
                                         Lines(differences));
                // And a while on, where what the board does not show has come out, unless the player did something
                // meanwhile.
                if (const int later = *back + 1 + laterFrames; IsLeftAlone(*back, later))
                    if (const auto differences = BoardAgainst(BoardIn(note, "later board"), later);
                        !differences.empty())
                        faults.push_back(fmt::format("held a board other than the run's {} frames later, at {}:",
                                                     laterFrames + 1, later) +
                                         Lines(differences));
                return faults;
            }
        }

        // Elsewhere: progress that the run itself passed through about then, before the player played on in a section
        // under way, which a relaunch left alone does not do. A tap that starts the section, on Next, is not such play.
        constexpr int window = 600;
        int end = std::min<int>(run.size(), attempt.frame + window);
        for (int frame = attempt.frame + 1; frame < end; ++frame)
            if (run[frame].isGesture && run[frame].isRunning && run[frame - 1].isRunning)
                end = frame;
        const Entries& settled = note.sets.at("settled");
        bool isPassed = false;
        bool isShown = false;
        for (int frame = attempt.frame; frame < end; ++frame) {
            isPassed = isPassed || settled == *run[frame].progress;
            isShown = isShown || note.screen == run[frame].screen;
        }
        if (!isPassed)
            faults.push_back("held progress that the run did not pass through, against the quit's:" +
                             Lines(Differences(settled, *moment.progress)));
        if (!isShown)
            faults.push_back("showed a screen that the run did not pass through");
        return faults;
    }

    /// What is known to break the rule at a quit at that frame, as `faults` say, and is still open, if anything: such
    /// quits are listed in the report, and fail nothing.
    std::string_view KnownOpen([[maybe_unused]] int frame,
                               [[maybe_unused]] const std::vector<std::string>& faults) const {
        return {};
    }

    void Hunt() {
        {
            const auto game = Launch();
            Note(*game);
            game->afterEachFrame = [&] { Note(*game); };
            PlayThePuzzle(*game);
            game->afterEachFrame = nullptr;
            runMissions = game->Missions();
        }
        // Frame by frame, to check a judgement by hand.
        if (const char* dump = std::getenv("PAVRO_EVERY_MOMENT_DUMP")) {
            std::ofstream out(dump);
            for (int frame = 0; frame < std::ssize(run); ++frame) {
                const Moment& moment = run[frame];
                out << "frame " << frame << " " << moment.screen << (moment.isRunning ? " running" : "")
                    << (moment.isGesture ? " gesture" : "") << '\n';
                if (frame > 0 && moment.progress != run[frame - 1].progress)
                    out << Lines(Differences(*moment.progress, *run[frame - 1].progress)) << '\n';
                if (moment.board)
                    for (const std::string& line : moment.board->Lines())
                        out << "    " << line << '\n';
            }
            return;
        }
        const std::vector<int> plan = Plan();
        const std::vector<int> tried = ShardOf(plan, GetParam());
        fmt::print("{} frames, {} to try, {} of them in this shard\n", run.size(), plan.size(), tried.size());

        {
            const auto game = Launch();
            const auto differs = [&](int frame) {
                if (frame >= std::ssize(run))
                    return fmt::format("{}, past the first pass's end", ScreenNow());
                if (ScreenNow() == run[frame].screen && SaveNow() == *run[frame].save)
                    return std::string();
                return ScreenNow() + Lines(Differences(SaveNow(), *run[frame].save));
            };
            relaunches.PlayAgain(*game, form, tried, differs, [&] { PlayThePuzzle(*game); }, &Relaunch);
        }

        HuntReport report;
        const std::vector<Relaunches::Done>& done = relaunches.Finish();
        for (const Relaunches::Done& attempt : done) {
            const std::vector<std::string> faults = Judge(attempt);
            if (const std::string_view open = KnownOpen(attempt.frame, faults);
                !faults.empty() && !open.empty() && attempt.note.errors.empty()) {
                report.Known(open);
                continue;
            }
            const std::string at =
                fmt::format("frame {} ({}), {}: came back to \"{}\"", attempt.frame, run[attempt.frame].screen,
                            attempt.isKilled ? "killed" : "closed", attempt.note.screen);
            for (const std::string& fault : faults)
                report.Fault(fault, at);
        }
        report.Finish("the puzzle", done.size());
    }

    /// After the frame a relaunch comes back to, where its board is compared again.
    static constexpr int laterFrames = 120;

    const HuntForm form{true};
    std::vector<Moment> run;
    /// All that the publisher heard of in the first pass.
    std::vector<std::string> runMissions;
    Relaunches relaunches{SettingOr("PAVRO_EVERY_MOMENT_JOBS", 4), true};
};

TEST_P(EveryMomentOfThePuzzle, AQuitLeavesTheSectionAsItStoodAndNeverWinsOrLosesALevel) {
    Hunt();
}

INSTANTIATE_TEST_SUITE_P(Shard, EveryMomentOfThePuzzle, testing::Range(0, huntShards));

}
}
