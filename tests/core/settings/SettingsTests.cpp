/*
 * Checks how settings modules are found in their folder, how missing ones are reported, and how
 * the logger behaves with and without its own module. Each test writes the assets as in-memory
 * files and starts an app whose hooks load the settings first and the logger's after them. What
 * was logged is then read back from the app, as plain lines or as errors.
 */
#include "core/logging/PavroDebuggerSettings.h"
#include "core/settings/PavroSettings.h"
#include "core/settings/ToolSettings.h"
#include "kit/TestApp.h"

#include <gmock/gmock.h>

namespace PavroKit {
namespace {

using Testing::TestApp;

// Both hooks run while the app starts, so the files have to be complete by then, and a missing
// logger module is already reported before a test's first check.
TestApp::Options WithSettings(std::map<std::string, std::string> files) {
    return {.files = std::move(files), .hooks = {&PavroSettings::Initialize, &PavroDebuggerSettings::Initialize}};
}

TEST(Settings, GivesTheFirstModuleOfATypeByFileName) {
    // A comes first by name but is no settings module, so it is passed over. B and C are of the
    // same type, and B wins by its name. D is a module but lies outside the folder, so it isn't
    // found.
    TestApp app(WithSettings({
        {"Pavro Settings/A.asset.yaml", "!PavroKit::ScriptableFloat {}"},
        {"Pavro Settings/B.asset.yaml", "!PavroKit::PavroDebuggerSettings { BuildLogLevel: Info }"},
        {"Pavro Settings/C.asset.yaml", "!PavroKit::PavroDebuggerSettings { BuildLogLevel: None }"},
        {"Elsewhere/D.asset.yaml", "!PavroKit::ProjectSetupSettings {}"},
    }));
    EXPECT_TRUE(PavroSettings::IsInitialized());
    // Asking for the base type matches any module, which makes B the first hit here too.
    EXPECT_EQ(PavroSettings::GetSettings<SettingsModule>()->ResourcePath(), "Pavro Settings/B");

    EXPECT_FALSE(PavroSettings::GetSettings<ProjectSetupSettings>());
    // The text stands as it is; the check of the content names the folder.
    EXPECT_THAT(app.TakeErrors(), testing::ElementsAre(testing::EndsWith(
                                      "Pavro Kit - Settings - Couldn't find the settings object you're looking for "
                                      "(PavroKit::ProjectSetupSettings)")));
}

TEST(Settings, CheckingWarnsOnceForEachKindThatIsAskedForAndMissing) {
    // The vibration module exists, but in another folder, and so it counts as missing.
    TestApp app(WithSettings({{"Pavro Settings/Debugger.asset.yaml", "!PavroKit::PavroDebuggerSettings {}"},
                              {"Elsewhere/Vibration.asset.yaml", "!PavroKit::VibrationSettings {}"}}));
    // Asked for at start-up by this layer's own hooks; the first is present.
    const std::string missing = "Warning: there is no PavroKit::VibrationSettings in 'Pavro Settings', so the service "
                                "that asks for it stays off";
    // Start-up may already have written lines, so only those added by the check are compared with
    // its result.
    const std::size_t linesBefore = app.Lines().size();
    const int warnings = PavroSettings::WarnOfMissingModules();

    EXPECT_EQ(warnings, static_cast<int>(app.Lines().size() - linesBefore));
    // A lower bound, so further kinds that are asked for and missing don't break the test.
    EXPECT_GE(warnings, 5);
    EXPECT_EQ(app.CountLines(missing), 1);
    EXPECT_EQ(app.CountLines("PavroDebuggerSettings"), 0);
    EXPECT_EQ(app.CountLines("PavroKit::GlobalManagersHandlerSettings in 'Pavro Settings'"), 1);
    // No code asks for it, so its absence harms nothing.
    EXPECT_EQ(app.CountLines("EditorUtilitiesSettings"), 0);
    // Missing modules are reported as warnings here and leave no errors behind.
    EXPECT_TRUE(app.TakeErrors().empty());
}

TEST(Logger, WithoutItsModuleWritesEverythingWithMarkup) {
    TestApp app(WithSettings({}));
    // Start-up logs this error once. It has to be taken out before the exact comparison of lines
    // below.
    EXPECT_EQ(app.TakeErrors("PavroDebuggerSettings"), 1);

    PavroDebugger::Log("T", "M", LogType::Verbose);
    PavroDebugger::Log("T", "M", LogType::Warning);
    // Turns off the colour tags alone; the bold ones stay, as the third line shows.
    PavroDebugger::SetColorsState(false);
    PavroDebugger::Log("T", "M", LogType::Warning);

    const std::string head = "<color=#ff313f><b>Pavro Kit</b></color> - <color=white><b>T</b></color> - ";
    EXPECT_EQ(app.Lines(), (std::vector<std::string>{head + "M", head + "<color=yellow>M</color>",
                                                     "<b>Pavro Kit</b> - <b>T</b> - M"}));
}

TEST(Logger, ItsModuleSetsTheLevelAndMakesLinesPlain) {
    // With the module present, a level of Warning drops Info, and lines come without colour or
    // bold tags.
    TestApp app(WithSettings(
        {{"Pavro Settings/Debugger.asset.yaml", "!PavroKit::PavroDebuggerSettings { BuildLogLevel: Warning }"}}));
    PavroDebugger::Log("T", "dropped", LogType::Info);
    PavroDebugger::Log("T", "M", LogType::Warning);
    EXPECT_EQ(app.Lines(), std::vector<std::string>{"Pavro Kit - T - M"});

    // None silences even errors, so nothing is left to take.
    PavroDebugger::SetLogLevel(PavroDebugger::LogLevel::None);
    PavroDebugger::Log("T", "dropped", LogType::Error);
    EXPECT_TRUE(app.TakeErrors().empty());
}

}
}
