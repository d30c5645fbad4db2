#include "app/Program.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace fs = std::filesystem;
using testing::HasSubstr;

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
        {{"--headless", "--screenshot", "last.png"}, 2, "--screenshot"},
        {{"--headless", "--content", "/no/such/folder"}, 1, "/no/such/folder"},
        {{"--headless", "--scene", "Nowhere"}, 1, "Nowhere"},
    };
    for (const auto& [arguments, exitCode, complaint] : cases) {
        EXPECT_EQ(Run(arguments), exitCode) << complaint;
        EXPECT_THAT(errors, HasSubstr(complaint));
    }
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
