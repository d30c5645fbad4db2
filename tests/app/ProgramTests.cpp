/*
 * Calls Pavro::RunProgram with made-up command lines and judges a launch by its exit code, its
 * captured stdout and stderr, and the files left on disk. A fixture provides a scratch folder;
 * content is written there first, then Run launches on it and keeps errors and output, which must
 * be read before the next Run replaces them. The table-driven content checks start from a small
 * project that passes, add one flaw and expect exactly the lines it earns. Two tests fork, as they
 * need a process that ends without its usual cleanup.
 */
#include "app/Program.h"

#include "engine/loop/BuildInfo.h"
#include "engine/storage/StoreBackend.h"
#include "engine/text/Format.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ContainsRegex;
using testing::Gt;
using testing::HasSubstr;
using testing::Lt;
using testing::Not;
using testing::Optional;

namespace {

class ProgramTest : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the folder's path is ready here.
    ProgramTest() { fs::create_directories(folder); }
    // Runs after a fatal assertion too, so the next test of this process, which gets the same
    // path, starts with no files left over.
    ~ProgramTest() override { fs::remove_all(folder); }

    // Takes the arguments without the program's name and returns the exit code. The list is a
    // copy, so what is inserted here does not reach the caller's table of cases. A test that
    // passes its own --save, even an empty one, gets no second one.
    int Run(std::vector<const char*> arguments) {
        // A save of the test's own, unless the arguments name one.
        if (std::ranges::none_of(arguments, [](std::string_view argument) { return argument == "--save"; }))
            arguments.insert(arguments.begin(), {"--save", save.c_str()});
        // Goes in after --save, and so ends up before it: the program's name has to be the first
        // argument.
        arguments.insert(arguments.begin(), "pavro");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exitCode = Pavro::RunProgram(static_cast<int>(arguments.size()), arguments.data());
        // Fetching the text also ends the capture, so both streams are released before a failed
        // check prints its message. The members hold the text of the latest run only.
        errors = testing::internal::GetCapturedStderr();
        output = testing::internal::GetCapturedStdout();
        return exitCode;
    }

    // Creates the folders on the way and replaces a file that is already there. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before a launch
    // reads it.
    void Write(const fs::path& file, std::string_view text) const {
        fs::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << text;
    }

    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the path and rely on the destructor to empty it.
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("pavro-program-{}", getpid());
    // Built from folder, so it has to stay declared after it: members are initialised in order of
    // declaration.
    const fs::path save = folder / "save.db";
    std::string errors;
    std::string output;
};

// Moves on by one character after a match, not by the fragment's length, so overlapping matches
// count: "aa" is found twice in "aaa".
int Occurrences(std::string_view text, std::string_view fragment) {
    int count = 0;
    for (auto at = text.find(fragment); at != std::string_view::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// Counts line ends, so a last line without one is not counted. The checks rely on a reported
// problem being one line with its line end.
int LineCount(std::string_view text) {
    return Occurrences(text, "\n");
}

}

TEST_F(ProgramTest, RunsItsOwnContentHeadlessWithoutAnError) {
    EXPECT_EQ(Run({"--headless", "--frames", "3"}), 0);
    EXPECT_EQ(errors, "");
}

// The table separates two exit codes: 2 where the command line itself is wrong, 1 where it reads
// well but names a folder or scene that is not there.
TEST_F(ProgramTest, RefusesBadInputAndSaysWhatIsWrong) {
    // The upper end is the largest 64-bit unsigned number. The cases try one more than it, a
    // number far too long, a negative one, an empty one and one with a space after it; all must be
    // refused with this same text.
    const std::string seedRange = "--seed: expected a whole number from 0 to 18446744073709551615";
    const std::tuple<std::vector<const char*>, int, std::string> cases[] = {
        {{"--fly"}, 2, "--fly"},
        {{"--frames", "0"}, 2, "--frames"},
        {{"--size", "540"}, 2, "WxH"},
        {{"--size", "0x960"}, 2, "WxH"},
        {{"--headless", "--screenshot", "last.png"}, 2, "--screenshot excludes --headless"},
        {{"--headless", "--content", "/no/such/folder"}, 1, "/no/such/folder"},
        {{"--headless", "--scene", "Nowhere"}, 1, "Nowhere"},
        {{"--headless", "--seed", "", "--frames", "1"}, 2, seedRange},
        {{"--headless", "--seed", "-1", "--frames", "1"}, 2, seedRange},
        {{"--headless", "--seed", "18446744073709551616", "--frames", "1"}, 2, seedRange},
        {{"--headless", "--seed", "99999999999999999999999", "--frames", "1"}, 2, seedRange},
        {{"--headless", "--seed", "7 ", "--frames", "1"}, 2, seedRange},
    };
    for (const auto& [arguments, exitCode, complaint] : cases) {
        EXPECT_EQ(Run(arguments), exitCode) << complaint;
        EXPECT_THAT(errors, HasSubstr(complaint));
    }
    // The largest seed allowed has to pass, which together with the refused number one above it
    // pins the limit from both sides.
    EXPECT_EQ(Run({"--headless", "--frames", "1", "--seed", "18446744073709551615"}), 0);
    EXPECT_EQ(errors, "");
}

TEST_F(ProgramTest, AnEmptySaveNameIsRefusedRatherThanTakenForTheUsualSave) {
    // The usual save, for this test, lies in its own folder.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Copied into a string, since the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::optional<std::string> userDataHome = dataHome ? std::optional<std::string>(dataHome) : std::nullopt;
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    EXPECT_EQ(Run({"--headless", "--save", "", "--frames", "1"}), 2);
    EXPECT_THAT(errors, HasSubstr("--save: expected the name of a file"));
    // Shows that the empty name did not fall back to the usual save, which would lie here now that
    // XDG_DATA_HOME points into the test's folder.
    EXPECT_FALSE(fs::exists(folder / "data/pavro/save.db"));
    // The environment belongs to the whole process, so later tests would see the change. The
    // checks above are EXPECT, not ASSERT, so that a failure still gets this far.
    if (userDataHome)
        setenv("XDG_DATA_HOME", userDataHome->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(ProgramTest, ASaveThatCannotBeOpenedEndsTheLaunchWithTheReason) {
    // A folder now stands where the save file should be, which makes opening it fail whatever
    // rights the test runs with.
    fs::create_directories(save);
    EXPECT_EQ(Run({"--headless", "--frames", "1"}), 1);
    EXPECT_THAT(errors, HasSubstr(fmt::format("pavro: Cannot open the save file {}: ", save.string())));
}

// The game as a player runs it, killed while it plays: a damaged frame in the middle of the log that it left costs the
// commits after it, which are kept, and the launch says so and goes on.
TEST_F(ProgramTest, ADamagedLogThatAKilledGameLeftIsKeptAndTold) {
    const fs::path log = save.string() + "-wal";
    // The offset at which a frame starts, counted from 1: 32 bytes come before the first, and each
    // takes 24 bytes and a page of 4096. Frame 1 starts at 32, frame 2 at 4152 and frame 4 at
    // 12392.
    const auto frameAt = [](int frame) { return 32 + static_cast<std::uintmax_t>(frame - 1) * (24 + 4096); };
    // A game killed after four commits, of a page each, which the game's own frames merge into fewer: the log holds
    // them all, for nothing folded it back.
    const pid_t game = fork();
    // Must come before the branch: a failed fork gives -1, and waitpid on -1 would wait for any
    // child.
    ASSERT_GE(game, 0);
    if (game == 0) {
        const auto file = Engine::OpenSaveFile(save);
        for (int commit = 1; commit <= 4; ++commit) {
            const Engine::StoreValue coins(commit);
            file->Save({{{"Coins", &coins}}}, Engine::StoreBackend::When::Now);
            // Comes after each save, inside the loop, so that the four changes reach the log as
            // commits of their own and there is something after the damaged frame to lose.
            file->Flush();
        }
        // Ends the child at once, with no destructor of file run, which is what leaves the log
        // behind as a kill would. It also keeps the child from going on with the rest of the test.
        _exit(0);
    }
    // The child has to be gone before its log is measured and changed.
    waitpid(game, nullptr, 0);
    // Gives 0 for a log that is not there, so the assertion fails with a number where file_size
    // would throw.
    const auto logBytes = [&] { return fs::exists(log) ? fs::file_size(log) : 0; };
    // Makes sure the log reaches at least the start of frame 4, byte 12392, so the byte changed
    // below, 4152 + 24 + 3000 = 7176, is inside it.
    ASSERT_GE(logBytes(), frameAt(4));

    std::string damaged;
    {
        std::ifstream file(log, std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(file), {});
    }
    // Lands in the page of frame 2, past the frame's own 24 bytes. An exclusive or with a value
    // other than zero changes the byte whatever it was, and the length stays the same.
    damaged[frameAt(2) + 24 + 3000] ^= 0x42;
    // Writes the whole log back; the temporary stream closes at the end of the statement, before
    // the launch opens the file.
    std::ofstream(log, std::ios::binary) << damaged;

    EXPECT_EQ(Run({"--headless", "--frames", "2"}), 0);
    EXPECT_THAT(errors,
                ContainsRegex("The log of the save file .* is damaged: the [0-9]+ commits after the damage cannot "
                              "be read. It was kept as .*save.db-wal.damaged"));
    std::ifstream kept(log.string() + ".damaged", std::ios::binary);
    // Compares with == inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary
    // data. The copy must match the damaged log byte for byte.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) == damaged);
}

// Works on the message alone, with no launch. The reason is set off by an empty line, and where
// there is none the message has no line break at all, so no bare heading is left at its end.
TEST(UnsavedMessage, SaysWhatIsLostAndWhyTheSaveCouldNotBeWritten) {
    const std::string failed = Pavro::UnsavedMessage({.entries = 3, .reason = "disk I/O error"});
    EXPECT_THAT(failed, HasSubstr("could not write its save as it closed"));
    EXPECT_THAT(failed, HasSubstr("since it was last saved is lost"));
    EXPECT_THAT(failed, HasSubstr("lost.\n\nThe error: disk I/O error"));
    EXPECT_THAT(Pavro::UnsavedMessage({.entries = 3}), Not(HasSubstr("\n")));
    // The writer was left to it, and may yet finish: nothing is said to be lost for sure.
    const std::string late = Pavro::UnsavedMessage({.gaveUpAfter = std::chrono::seconds(5)});
    EXPECT_THAT(late, HasSubstr("within 5 seconds as it closed"));
    EXPECT_THAT(late, HasSubstr("may be lost"));
}

// Three steps in one folder: content that passes, then two flawed files added to it, then a look
// for the save. Run hands --save to both checks, so a save opened by either would show.
TEST_F(ProgramTest, CheckingContentReportsEveryProblemAndLeavesTheSaveAlone) {
    std::ofstream(folder / "project.yaml") << "scenes: [Home]";
    std::ofstream(folder / "Home.scene.yaml") << "children: [{ name: Door, components: [!Engine::Canvas {}] }]";
    std::ofstream(folder / "Good.asset.yaml") << "!Engine::Material {gloss: 1}";
    EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 0);

    // A misspelt field here and a mesh that does not exist in the file after it. Both must be
    // named by a single run, so the check may not stop at the first problem.
    std::ofstream(folder / "First.asset.yaml") << "!Engine::Material {glos: 1}";
    std::ofstream(folder / "Second.template.yaml") << "components: [!Engine::MeshRenderer {mesh: Spear}]";
    EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 1);
    EXPECT_THAT(errors, HasSubstr("First.asset.yaml:1"));
    EXPECT_THAT(errors, HasSubstr("Second.template.yaml:1"));
    EXPECT_FALSE(fs::exists(save));
}

// A list with no scenes ends the launch with 1. The next test has a listed scene that is merely
// empty, which is reported while the launch goes on and returns 0.
TEST_F(ProgramTest, AProjectThatListsNoScenesEndsTheLaunchWithTheReason) {
    Write("project.yaml", "scenes: []");
    EXPECT_EQ(Run({"--headless", "--content", folder.c_str(), "--frames", "1"}), 1);
    EXPECT_THAT(errors, HasSubstr(fmt::format("pavro: '{}' lists no scenes, so the game has nothing to show",
                                              (folder / "project.yaml").string())));
}

TEST_F(ProgramTest, AnEmptySceneIsAnErrorOnTheScreenAndInTheLog) {
    Write("project.yaml", "scenes: [Home]");
    Write("Home.scene.yaml", "");
    EXPECT_EQ(Run({"--headless", "--content", folder.c_str(), "--frames", "2"}), 0);
    EXPECT_THAT(errors, HasSubstr("The scene 'Home' is empty, so the game has nothing to show"));
}

// Calls RunProgram directly, since Run would put --save in front. The patterns ask for a line
// break, two spaces, the option, then one or more spaces and its description, so a description
// moved to the next line fails.
TEST_F(ProgramTest, HelpGivesEachOptionItsDescriptionOnItsOwnLine) {
    const char* arguments[] = {"pavro", "--help"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(Pavro::RunProgram(2, arguments), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_THAT(help, ContainsRegex("\n  --headless +No window"));
    EXPECT_THAT(help, ContainsRegex("\n  --screenshot FILE +Write"));
    EXPECT_THAT(help, Not(HasSubstr("Excludes")));
}

TEST_F(ProgramTest, ALevelOrAChallengeCannotBeTheFirstSceneAndTheRefusalSaysWhichCan) {
    for (const char* scene : {"Glacier", "Intro", "Duel", "Siege"}) {
        EXPECT_EQ(Run({"--headless", "--scene", scene}), 2) << scene;
        EXPECT_THAT(errors, HasSubstr(fmt::format("--scene {}: ", scene)));
        EXPECT_THAT(errors, ContainsRegex("opened directly: Arena, .*Main Menu, .*Puzzle"));
        // The pattern above only shows that allowed scenes are listed; this one shows that refused
        // ones are not.
        EXPECT_THAT(errors, Not(ContainsRegex("directly: .*(Glacier|Duel)")));
    }
    // Looked at before the launch below, which is allowed to write a save at this path.
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(Run({"--headless", "--scene", "Puzzle", "--frames", "3"}), 0);
    EXPECT_EQ(errors, "");
}

// Asks for no warnings as well as no problems, so a warning in the game's own content fails here
// even though the exit code would still be 0.
TEST_F(ProgramTest, CheckingTheGamesOwnContentFindsNothingToReport) {
    EXPECT_EQ(Run({"--check-content"}), 0);
    EXPECT_EQ(errors, "");
    EXPECT_THAT(output, HasSubstr(" files: 0 problems, 0 warnings."));
}

TEST_F(ProgramTest, CheckingContentReportsWhatWouldStallTheGame) {
    // A project whose first scene is empty, and a wave that would try to keep a billion enemies alive.
    Write("project.yaml", "scenes: [Home]");
    Write("Home.scene.yaml", "");
    Write("levels/Waves.asset.yaml", R"(!PavroKit::GameTemplates::Action::ManualWavesEnemiesGenerator
waves:
  - duration: 30
    enemies: [{ enemySlot: Blob, maxLiveCount: 12 }, { enemySlot: Blob, maxLiveCount: 1000000000 }]
)");
    EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 1);
    EXPECT_THAT(errors, HasSubstr("Home.scene.yaml:1: the scene 'Home', which project.yaml lists, is empty"));
    EXPECT_THAT(errors, HasSubstr("levels/Waves.asset.yaml:4: waves[0].enemies[1].maxLiveCount: 1000000000 is "
                                  "outside its range, 0 to 1000; 1000 is used"));
    // One line for the empty scene and one for the wave: a problem told twice, or a third one,
    // fails here.
    EXPECT_EQ(LineCount(errors), 2);
    EXPECT_THAT(output, HasSubstr(": 2 problems, "));
}

TEST_F(ProgramTest, CheckingContentRefusesWhatWouldStallBlankOrExhaustTheGame) {
    // One file to add to a sound project and the lines it must earn, no more and no fewer. A file
    // named like one of the project's own replaces it, as the project.yaml case does.
    struct Case {
        std::string file;
        std::string text;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"Consumables/Energy.asset.yaml",
         "!PavroKit::Consumables::RechargeableConsumable\nid: Energy\nautoRechargeCap: 2000000000\n"
         "rechargeDuration: { Minutes: 0 }\n",
         {"Consumables/Energy.asset.yaml:3: autoRechargeCap: 2000000000 is outside its range, 0 to 100000; 100000 "
          "is used",
          "Consumables/Energy.asset.yaml:4: rechargeDuration: 0 s is outside its range, 1 to 315360000 s; 1 s is "
          "used"}},
        {"shop/Cards.template.yaml",
         "components:\n  - !PavroKit::Roguelike::InRunShopCardsHandler { cardsToShow: 2000000000 }\n",
         {"shop/Cards.template.yaml:2: cardsToShow: 2000000000 is outside its range, 1 to 100; 100 is used"}},
        {"levels/Reactor.template.yaml",
         "components:\n  - !PavroKit::GameTemplates::Action::WaveCompleteReactor\n    modulesContainer:\n"
         "      - !PavroKit::GameTemplates::Action::WaveCompleteCollectLootModule { maxLootCollection: 2000000000 "
         "}\n",
         {"levels/Reactor.template.yaml:4: modulesContainer[0].maxLootCollection: 2000000000 is outside its range, "
          "0 to 10000; 10000 is used"}},
        {"levels/Empty.asset.yaml",
         "!PavroKit::GameTemplates::Action::SurvivorLevel\nsceneName: Home\nenemiesGenerator:\n"
         "  !PavroKit::GameTemplates::Action::ManualWavesEnemiesGenerator { waves: [] }\n",
         {"levels/Empty.asset.yaml:4: waves: is empty: the game needs at least one"}},
        {"levels/Lost.asset.yaml",
         "!PavroKit::GameTemplates::Action::SurvivorLevel\nid: Lost\nsceneName: Nowhere\n",
         {"levels/Lost.asset.yaml:3: sceneName: there is no scene 'Nowhere'. The scenes are: Home"}},
        {"project.yaml",
         "layers: [Default]\nscenes: []\n",
         {"project.yaml:2: scenes: lists no scene, so the game would have nothing to show"}},
        // Each visual unit of a reward is an image from a pool; a glide takes its distance over its speed.
        {"ui/Coins.template.yaml",
         "components:\n  - !KCasualGameKit::ConsumablesManager\n"
         "    consumables: [{ DefaultIncreaseAnimationData: { MinimumVisualUnits: 2000000000 } }]\n",
         {"ui/Coins.template.yaml:3: consumables[0].DefaultIncreaseAnimationData.MinimumVisualUnits: 2000000000 is "
          "outside its range, 0 to 1000; 1000 is used"}},
        {"puzzle/Commands.template.yaml",
         "components:\n  - !PavroKit::Puzzle::CommandsHandler { commandLerpSpeed: 0 }\n",
         {"puzzle/Commands.template.yaml:2: commandLerpSpeed: 0 is outside its range, 0.001 to 100000; 0.001 is "
          "used"}},
        // A wave's enemy that the level's set lacks would never come.
        {"levels/Typo.asset.yaml",
         "!PavroKit::GameTemplates::Action::SurvivorLevel\nsceneName: Home\nenemiesSet: levels/Enemies\n"
         "enemiesGenerator: !PavroKit::GameTemplates::Action::ManualWavesEnemiesGenerator\n  waves:\n"
         "    - enemies: [{ enemySlot: Blob }, { enemySlot: Blobb }]\n",
         {"levels/Typo.asset.yaml:6: enemiesGenerator.waves[0].enemies[1].enemySlot: Enemies has no slot 'Blobb'; "
          "its slots are Blob"}},
    };
    for (const Case& c : cases) {
        // Removes the file of the case before, and the folder with it; Write creates the folder
        // again.
        fs::remove_all(folder);
        Write("project.yaml", "scenes: [Home]");
        Write("Home.scene.yaml", "children: [{ name: Door, components: [!Engine::Canvas {}] }]");
        Write("levels/Enemies.asset.yaml",
              "!PavroKit::GameTemplates::Action::EnemiesSet { enemiesData: [{ slot: Blob }] }");
        // The project has to pass before the flaw goes in. Otherwise the exit code and the number
        // of lines below could come from something other than the case.
        ASSERT_EQ(Run({"--check-content", "--content", folder.c_str()}), 0) << errors;

        Write(c.file, c.text);
        EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 1) << c.file;
        for (const std::string& problem : c.problems)
            EXPECT_THAT(errors, HasSubstr(problem)) << c.file;
        // ssize gives a signed count, to compare with the int of LineCount without a warning about
        // signs.
        EXPECT_EQ(LineCount(errors), std::ssize(c.problems)) << errors;
        // Stops at "problem" so that one text fits both the singular and the plural ending.
        EXPECT_THAT(output, HasSubstr(fmt::format(": {} problem", c.problems.size())));
    }
}

// A character with slots and an animator, a storable for its folder, and a brain with a blackboard: what the names
// below are found among.
class NamesTest : public ProgramTest {
protected:
    // Gives the names that the tests refer to: equipment slots Item and Weapon, animator states
    // Idle and Fall, the parameter Is Dead from the condition of a transition, the storable
    // Storables/Ring and the bool key Alert. The expected messages list these names, so a name
    // added here changes them too.
    void WriteCharacter() const {
        Write("project.yaml", "scenes: [Home]");
        Write("Home.scene.yaml", "children: [{ name: Door, components: [!Engine::Canvas {}] }]");
        Write("player/Hero.template.yaml",
              "components:\n  - !PavroKit::RPG::CharacterEquipment { slots: [{ category: Item }, { category: Weapon }] "
              "}\n  - !Engine::Animator { controller: player/Moves }\n");
        Write("player/Moves.asset.yaml", "!Engine::AnimationController\n"
                                         "layers: [{ states: [{ name: Idle }, { name: Fall }], transitions: [{ to: "
                                         "Fall, when: [Is Dead] }] }]\n");
        Write("Storables/Ring.asset.yaml", "!PavroKit::RPG::InRunShopItem { category: Item }");
        Write("brains/Guard.asset.yaml", "!PavroKit::AI3::Brain\nblackboard: { boolProperties: { Alert: false } }\n");
    }
};

TEST_F(NamesTest, CheckingContentRefusesANameThatNothingInTheContentGives) {
    // The files may depend on each other, such as a template and the variable it reads. They are
    // written before the check runs, so their order in the map does not matter.
    struct Case {
        std::map<std::string, std::string> files;
        std::string problem;
    };
    const Case cases[] = {
        // Every purchase would find the slots full. Told once, however many files place it.
        {{{"shop/Screen.template.yaml",
           "components:\n  - !PavroKit::Roguelike::InRunShopScreen { itemsSlot: Items, weaponsSlot: Weapon }\n"},
          {"Arena.scene.yaml", "children: [{ from: shop/Screen }, { from: shop/Screen }]"}},
         "shop/Screen.template.yaml:2: itemsSlot: there is no equipment slot 'Items'. The equipment slots are: Item, "
         "Weapon"},
        // Through a variable, by what it holds.
        {{{"variables/Slot.asset.yaml", "!PavroKit::ScriptableString { defaultValue: Weapons }"},
          {"shop/Screen.template.yaml", "components:\n  - !PavroKit::Roguelike::InRunShopScreen\n    itemsSlot: Item\n"
                                        "    weaponsSlot: { variable: variables/Slot }\n"}},
         "shop/Screen.template.yaml:4: weaponsSlot: there is no equipment slot 'Weapons'. The equipment slots are: "
         "Item, Weapon"},
        // A variable that is not there, or is of another kind.
        {{{"shop/Screen.template.yaml", "components:\n  - !PavroKit::Roguelike::InRunShopScreen\n    itemsSlot: Item\n"
                                        "    weaponsSlot: { variable: variables/Slot }\n"}},
         "shop/Screen.template.yaml:4: weaponsSlot: there is no asset or template 'variables/Slot'"},
        {{{"variables/Slot.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 1 }"},
          {"shop/Screen.template.yaml", "components:\n  - !PavroKit::Roguelike::InRunShopScreen\n    itemsSlot: Item\n"
                                        "    weaponsSlot: { variable: variables/Slot }\n"}},
         "shop/Screen.template.yaml:4: weaponsSlot: 'variables/Slot' gives no PavroKit::ScriptableString"},
        {{{"variables/Next.asset.yaml", "!PavroKit::ScriptableString { defaultValue: Nowhere }"},
          {"levels/Next.asset.yaml",
           "!PavroKit::GameTemplates::Action::SurvivorLevel\nid: Next\nsceneName: { variable: variables/Next }\n"}},
         "levels/Next.asset.yaml:3: sceneName: there is no scene 'Nowhere'. The scenes are: Home"},
        // An empty bag, and a character that finds none of its saved pieces again.
        {{{"bags/Bag.template.yaml", "components: [!PavroKit::RPG::Inventory { pathInResources: Storable }]"}},
         "bags/Bag.template.yaml:1: pathInResources: the folder 'Storable' holds no storables"},
        {{{"npc/Guard.template.yaml",
           "components:\n  - !PavroKit::RPG::CharacterEquipment\n    slots: [{ category: Item }]\n"
           "    pathInResources: brains\n"}},
         "npc/Guard.template.yaml:4: pathInResources: the folder 'brains' holds no equipment"},
        // Pieces that a save would lose: found below the folder, but looked for elsewhere as the game starts again.
        {{{"bags/Bag.template.yaml", "components: [!PavroKit::RPG::Inventory { pathInResources: Storables/ }]"}},
         "bags/Bag.template.yaml:1: pathInResources: 'Storables/Ring' would not come back after a save, as it is "
         "looked for at 'Storables//Ring'"},
        {{{"Storables/Band.asset.yaml", "!PavroKit::RPG::InRunShopItem { id: Gold Band, category: Item }"},
          {"bags/Bag.template.yaml", "components: [!PavroKit::RPG::Inventory {}]"}},
         "bags/Bag.template.yaml:1: pathInResources: 'Storables/Band' would not come back after a save, as it is "
         "looked for at 'Storables/Gold Band'"},
        {{{"npc/Guard.template.yaml",
           "components:\n  - !PavroKit::RPG::CharacterEquipment\n    slots: [{ category: Item }]\n"
           "    pathInResources: ''\n"}},
         "npc/Guard.template.yaml:4: pathInResources: no equipment below '' is found again at '/' and its id, so "
         "saved pieces would not come back"},
        // A parameter that no controller reads, a state that none has, a key that no blackboard holds.
        {{{"enemies/Blob.template.yaml",
           "components:\n  - !PavroKit::CharacterControls::CharacterAnimator\n"
           "    modules: [!PavroKit::CharacterControls::HealthyBasicsAnimatorModule { deathAnimatorBoolParam: Is Ded "
           "}]\n"}},
         "enemies/Blob.template.yaml:3: modules[0].deathAnimatorBoolParam: there is no animator parameter 'Is Ded'. "
         "The animator parameters are: Is Dead"},
        {{{"brains/Dancer.asset.yaml", "!PavroKit::AI3::Brain\nlayers:\n  - - !PavroKit::AI3::BehaviourTreeState\n"
                                       "      internalBehaviourTree: !PavroKit::AI3::AnimatorCrossFadeStateTask { "
                                       "stateName: Fal }\n"}},
         "brains/Dancer.asset.yaml:4: layers[0][0].internalBehaviourTree.stateName: there is no animator state 'Fal'. "
         "The animator states are: Fall, Idle"},
        {{{"brains/Lookout.asset.yaml",
           "!PavroKit::AI3::Brain\nlayers:\n  - - !PavroKit::AI3::BlackbloardBoolSetterState\n"
           "      propertySetter: { internal: Alret }\n"}},
         "brains/Lookout.asset.yaml:4: layers[0][0].propertySetter: there is no bool blackboard key 'Alret'. The bool "
         "blackboard keys are: Alert"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        WriteCharacter();
        // The character alone must pass, so that the single line expected below is the doing of
        // the files added next.
        ASSERT_EQ(Run({"--check-content", "--content", folder.c_str()}), 0) << errors;

        for (const auto& [file, text] : c.files)
            Write(file, text);
        EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 1) << c.problem;
        // The line end is part of the match, so the message must stop where the case says. A list
        // of known names with one more at its end would fail.
        EXPECT_THAT(errors, HasSubstr(c.problem + "\n"));
        // One flaw, one line, also in the first case, where the scene places the flawed template
        // twice.
        EXPECT_EQ(LineCount(errors), 1) << errors;
    }
}

// The counterpart of the refusals above: names that are known, reached directly or through a
// variable, and names that cannot be known before the game runs. None may be reported, so the
// check must stay silent where it has nothing to compare with.
TEST_F(NamesTest, ANameThatAVariableHoldsPassesWhereTheNameIsGiven) {
    WriteCharacter();
    Write("variables/Slot.asset.yaml", "!PavroKit::ScriptableString { defaultValue: Weapon }");
    Write("variables/Next.asset.yaml", "!PavroKit::ScriptableString { defaultValue: Home }");
    // Set as the game runs: nothing to check it by.
    Write("variables/Later.asset.yaml", "!PavroKit::ScriptableString {}");
    Write("shop/Screen.template.yaml", "components:\n  - !PavroKit::Roguelike::InRunShopScreen\n"
                                       "    itemsSlot: { variable: variables/Later }\n"
                                       "    weaponsSlot: { variable: variables/Slot }\n");
    Write("levels/Next.asset.yaml",
          "!PavroKit::GameTemplates::Action::SurvivorLevel\nid: Next\nsceneName: { variable: variables/Next }\n");
    Write("brains/Lookout.asset.yaml",
          "!PavroKit::AI3::Brain\nlayers:\n  - - !PavroKit::AI3::BlackbloardBoolSetterState\n"
          "      propertySetter: { internal: Alert }\n");
    // A slot whose category is set as the game runs may be any that a shop asks for.
    Write("npc/Merchant.template.yaml", "components:\n  - !PavroKit::RPG::CharacterEquipment\n"
                                        "    slots: [{ category: { variable: variables/Later } }]\n");
    Write("shop/Stall.template.yaml", "components:\n  - !PavroKit::Roguelike::InRunShopScreen\n"
                                      "    itemsSlot: Trinket\n    weaponsSlot: Weapon\n");
    // A getter with a default of its own reads it where the key is missing.
    Write("brains/Idler.asset.yaml", "!PavroKit::AI3::Brain\nlayers:\n  - - !PavroKit::AI3::BehaviourTreeState\n"
                                     "      internalBehaviourTree: !PavroKit::AI3::WaitTaskNode { waitDuration: { "
                                     "internal: Pause, default: 0.5 } }\n");
    EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 0) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_THAT(output, HasSubstr(": 0 problems, "));
}

// The expected warnings are worked out from the game's own settings folder, not listed here, so a
// module added there is expected without a change to this test. Warnings go to output and leave
// errors empty and the exit code 0.
TEST_F(ProgramTest, CheckingContentWarnsOfEachMissingSettingsModuleAndPasses) {
    Write("project.yaml", "scenes: [Home]");
    Write("Home.scene.yaml", "children: [{ name: Door, components: [!Engine::Canvas {}] }]");
    Write("Pavro Settings/Splash.asset.yaml", "!PavroKit::SplashScreenSettings {}");
    EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 0);
    EXPECT_EQ(errors, "");

    // One warning for each kind of module that the game's own folder holds, less the one that is here and those that
    // no code asks for.
    const std::set<std::string> unasked = {"PavroKit::SplashScreenSettings", "PavroKit::EditorUtilitiesSettings",
                                           "PavroKit::ProjectSetupSettings", "PavroKit::MobileNotificationsSettings"};
    // The warning names the folder that was searched, which is the one in the test's content, not
    // the game's own that is listed below.
    const std::string looked = (folder / "Pavro Settings").string();
    int expected = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(Engine::BuildInfo::SourceFolder()) / "content/Pavro Settings")) {
        std::stringstream stream;
        stream << std::ifstream(entry.path()).rdbuf();
        // Kept in a variable because the match refers into the string: kind[1] would dangle, and
        // regex_search refuses a temporary for that reason.
        const std::string text = stream.str();
        std::smatch kind;
        // Takes the first PavroKit tag in the file as its kind; the group leaves out the
        // exclamation mark. A file without one stops the test, since kind[1] would then be empty.
        ASSERT_TRUE(std::regex_search(text, kind, std::regex("!(PavroKit::[\\w:]+)"))) << entry.path();
        if (unasked.contains(kind[1].str()))
            continue;
        ++expected;
        EXPECT_THAT(output, HasSubstr(fmt::format("Warning: there is no {} in '{}', so the service that asks for it "
                                                  "stays off\n",
                                                  kind[1].str(), looked)));
    }
    // The loop shows that each expected warning is there; the equal count shows that there is no
    // other.
    EXPECT_EQ(Occurrences(output, "Warning: "), expected);
    EXPECT_THAT(output, Not(HasSubstr("SplashScreenSettings")));
    EXPECT_THAT(output, HasSubstr(fmt::format(": 0 problems, {} warnings.", expected)));
}

// The template's layer cannot be looked up without a project. The single line shows that the
// missing project is told in place of the problems that follow from it.
TEST_F(ProgramTest, CheckingContentWithoutAProjectSaysSoOnce) {
    Write("enemies/Blob.template.yaml", "layer: Enemy");
    EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 1);
    EXPECT_EQ(LineCount(errors), 1);
    EXPECT_THAT(errors, HasSubstr(fmt::format("There is no '{}'", (folder / "project.yaml").string())));
}

// Saves a section with 30 s left, opens the puzzle in two ways and reads the save again. If the
// time spent loading were charged to the section, the time left would drop by it.
TEST_F(ProgramTest, AResumedPuzzleSectionLosesNoTimeToTheFrameThatOpensItInAWindow) {
    // The game's own content, with a splash that opens the puzzle at once, as the home screen's button would.
    const fs::path content = folder / "content";
    const fs::path shipped = fs::path(Engine::BuildInfo::SourceFolder()) / "content";
    fs::create_directories(content);
    // The iterator gives a folder before what is in it, so the parent of each link is there in
    // time. Folders are made for real and only files are linked, which lets single settings be
    // replaced below.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path copy = content / fs::relative(entry.path(), shipped);
        if (entry.is_directory())
            fs::create_directories(copy);
        else
            fs::create_symlink(entry.path(), copy);
    }
    const std::pair<std::string_view, std::string_view> settings[] = {
        {"Splash Screen", "!PavroKit::SplashScreenSettings { enabled: true, logoDuration: 0 }"},
        {"Basic Splash Exit", "!PavroKit::BasicSplashScreenExitSettings { enabled: true, sceneName: Puzzle }"},
        {"Survivor Splash Exit", "!PavroKit::SurvivorSplashScreenExitSettings { enabled: false }"},
        {"SceneManager", "!PavroKit::SceneManagement::SceneManagerSettings {}"}};
    for (const auto& [name, text] : settings) {
        const fs::path file = fs::path("content") / "Pavro Settings" / fmt::format("{}.asset.yaml", name);
        // Not through the link, into the game's own.
        fs::remove(folder / file);
        Write(file, text);
    }
    // Lets a window open on a machine without a display, and the next line does the same for
    // sound. Both are set before the fork, so the children inherit them.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);

    // Two frames in the puzzle: the one that opens it and draws it for the first time, and the one that follows it.
    // The splash takes three before it.
    const struct {
        std::string way;
        std::vector<const char*> arguments;
    } launches[] = {{"first", {"--scene", "Puzzle", "--frames", "2"}},
                    {"from-the-splash", {"--content", content.c_str(), "--frames", "5"}}};
    for (const auto& [way, arguments] : launches) {
        // Half a minute left of a running section, as a kill leaves it.
        const fs::path file = folder / fmt::format("{}.db", way);
        // The entries below hold pointers to these values, so they have to live until Save is
        // done.
        const Engine::StoreValue level = 1, section = 1, number = 2, left = 30.f, started = 1, clock = 10.f;
        const std::vector<Engine::StoreBackend::Change> entries = {{"LATEST_LEVEL_INDEX", &level},
                                                                   {"LATEST_LEVEL_SECTION_INDEX", &section},
                                                                   {"LATEST_LEVEL_NUMBER", &number},
                                                                   {"LATEST_LEVEL_SECTION_TIME_LEFT", &left},
                                                                   {"LATEST_LEVEL_SECTION_TIME_STARTED", &started},
                                                                   {"LATEST_LEVEL_SECTION_CLOCK", &clock}};
        // Written by the parent before the fork, so the child finds a section under way when it
        // opens the file.
        Engine::OpenSaveFile(file)->Save(entries, Engine::StoreBackend::When::Now);
        // RunProgram is called without Run here, so the program's name and --save are put in by
        // hand.
        std::vector<const char*> withSave = {"pavro", "--save", file.c_str()};
        withSave.insert(withSave.end(), arguments.begin(), arguments.end());
        // The graphics driver leaks as it is unloaded, past what a suppression could name: the launch ends in a child
        // of its own, which leaves without the sanitizer's check for leaks.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(Pavro::RunProgram(static_cast<int>(withSave.size()), withSave.data()));
        int status = 0;
        waitpid(child, &status, 0);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first and a
        // child ended by a signal fails too. Fatal, as the save of a failed launch proves nothing
        // about the time.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << way;
        const auto saved = Engine::OpenSaveFile(file)->Load();
        // Throws, and so fails the test, if the entry is missing or no longer a float.
        const float timeLeft = std::get<float>(saved.at("LATEST_LEVEL_SECTION_TIME_LEFT"));
        // Allows the frames 0.1 s of the 30. An opening that took 0.4 s and was charged to the
        // section would leave 29.6 and fail.
        EXPECT_GT(timeLeft, 29.9f) << way << ": opening the puzzle took " << 30 - timeLeft << " s off the clock";
        // The section's clock, which this save kept as a float, goes on from where it was, and is kept to the
        // microsecond from now on.
        const auto* sectionClock = std::get_if<std::string>(&saved.at("LATEST_LEVEL_SECTION_CLOCK"));
        // Null if the clock is still kept as a float, as it was written above; the next line reads
        // through the pointer, so this has to be fatal.
        ASSERT_TRUE(sectionClock) << way;
        // Above 10 shows that the clock went on from the saved value and did not start again or
        // stand still; below 10.1 holds it to the same 0.1 s as the time left. Text that is not a
        // number fails as well, since Optional wants a value.
        EXPECT_THAT(Engine::Format::ParseDouble(*sectionClock), Optional(AllOf(Gt(10), Lt(10.1)))) << way;
    }
}
