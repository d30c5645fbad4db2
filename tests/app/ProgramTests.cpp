#include "app/Program.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

namespace {

class ProgramTest : public testing::Test {
protected:
    ProgramTest() { fs::create_directories(folder); }
    ~ProgramTest() override { fs::remove_all(folder); }

    int Run(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), {"pavro", "--save", save.c_str()});
        testing::internal::CaptureStderr();
        const int exitCode = Pavro::RunProgram(static_cast<int>(arguments.size()), arguments.data());
        errors = testing::internal::GetCapturedStderr();
        return exitCode;
    }

    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("pavro-program-{}", getpid());
    const fs::path save = folder / "save.db";
    std::string errors;
};

}

TEST_F(ProgramTest, RunsItsOwnContentHeadlessWithoutAnError) {
    EXPECT_EQ(Run({"--headless", "--frames", "3"}), 0);
    EXPECT_EQ(errors, "");
}

TEST_F(ProgramTest, RefusesBadInputAndSaysWhatIsWrong) {
    const std::tuple<std::vector<const char*>, int, std::string> cases[] = {
        {{"--fly"}, 2, "--fly"},
        {{"--frames", "0"}, 2, "--frames"},
        {{"--size", "540"}, 2, "WxH"},
        {{"--size", "0x960"}, 2, "WxH"},
        {{"--headless", "--screenshot", "last.png"}, 2, "--screenshot excludes --headless"},
        {{"--headless", "--content", "/no/such/folder"}, 1, "/no/such/folder"},
        {{"--headless", "--scene", "Nowhere"}, 1, "Nowhere"},
    };
    for (const auto& [arguments, exitCode, complaint] : cases) {
        EXPECT_EQ(Run(arguments), exitCode) << complaint;
        EXPECT_THAT(errors, HasSubstr(complaint));
    }
}

TEST_F(ProgramTest, ASaveThatCannotBeOpenedEndsTheLaunchWithTheReason) {
    fs::create_directories(save);
    EXPECT_EQ(Run({"--headless", "--frames", "1"}), 1);
    EXPECT_THAT(errors, HasSubstr(fmt::format("pavro: Cannot open the save file {}: ", save.string())));
}

TEST_F(ProgramTest, CheckingContentReportsEveryProblemAndLeavesTheSaveAlone) {
    std::ofstream(folder / "project.yaml") << "scenes: []";
    std::ofstream(folder / "Good.asset.yaml") << "!Engine::Material {gloss: 1}";
    EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 0);

    std::ofstream(folder / "First.asset.yaml") << "!Engine::Material {glos: 1}";
    std::ofstream(folder / "Second.template.yaml") << "components: [!Engine::MeshRenderer {mesh: Spear}]";
    EXPECT_EQ(Run({"--check-content", "--content", folder.c_str()}), 1);
    EXPECT_THAT(errors, HasSubstr("First.asset.yaml:1"));
    EXPECT_THAT(errors, HasSubstr("Second.template.yaml:1"));
    EXPECT_FALSE(fs::exists(save));
}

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
        EXPECT_THAT(errors, Not(ContainsRegex("directly: .*(Glacier|Duel)")));
    }
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(Run({"--headless", "--scene", "Puzzle", "--frames", "3"}), 0);
    EXPECT_EQ(errors, "");
}
