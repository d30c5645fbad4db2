#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/GameHooks.h"
#include "core/settings/PavroSettings.h"
#include "desktop/ErrorBox.h"
#include "desktop/Window.h"
#include "desktop/sound/SoundDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/loop/App.h"
#include "engine/loop/BuildInfo.h"
#include "engine/loop/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/StoreBackend.h"

#include <csignal>
#include <random>

namespace Pavro {

using Engine::App;
namespace fs = std::filesystem;

namespace {

constexpr float HeadlessFrameSeconds = 1.0f / 60;
constexpr int BadUsage = 2;

volatile std::sig_atomic_t interrupted = 0;

/// The frame is allowed to end, and the save to be written.
void QuitOnSignals() {
    struct sigaction action{};
    action.sa_handler = [](int) { interrupted = 1; };
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

/// The content beside the program, as in a copy that was handed on, or else that of the sources it was built from.
fs::path DefaultContentFolder() {
    std::error_code error;
    const fs::path beside = fs::read_symlink("/proc/self/exe", error).parent_path() / "content";
    return !error && fs::is_directory(beside, error) ? beside : fs::path(Engine::BuildInfo::SourceFolder()) / "content";
}

std::string ContentFolder(const Options& options) {
    return options.contentFolder.empty() ? DefaultContentFolder().string() : options.contentFolder;
}

Engine::LaunchOptions GameLaunch(const Options& options) {
    return {.contentFolder = ContentFolder(options),
            .save =
                Engine::OpenSaveFile(options.saveFile.empty() ? Engine::DefaultSavePath() : fs::path(options.saveFile)),
            .hooks = GameHooks(),
            .firstScene = options.scene,
            .seed = options.seed ? *options.seed : std::random_device()()};
}

/// Runs at least one frame, so that there is always a last one for the screenshot.
void RunFrames(const Options& options, std::invocable auto runFrame) {
    std::int64_t frames = 0;
    do
        runFrame();
    while (++frames != options.frames && !interrupted && !App::IsQuitRequested());
}

/// Gives what the close could not save.
std::optional<Engine::UnsavedAtClose> PlayHeadless(const Options& options) {
    App app(GameLaunch(options));
    Engine::Screen::SetSize(options.size.x, options.size.y);
    app.Start();
    RunFrames(options, [&] { app.Frame(HeadlessFrameSeconds); });
    return app.Close();
}

/// Gives what the close could not save.
std::optional<Engine::UnsavedAtClose> PlayInWindow(const Options& options) {
    using Clock = std::chrono::steady_clock;

    bool hasLoadedAScene = false;
    App app(GameLaunch(options));
    std::optional<Desktop::Window> window(std::in_place, "Pavro", options.size);
    Engine::Audio::SetOutput(Desktop::SoundDevice::Open());
    Engine::Scenes::OnLoaded().Add([&](const Engine::SceneInfo&, Engine::LoadMode) { hasLoadedAScene = true; });
    app.Start();

    Clock::time_point lastFrame = Clock::now();
    RunFrames(options, [&] {
        window->PollEvents();
        const Clock::time_point now = Clock::now();
        app.Frame(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count());
        window->ShowFrame();
        // A frame that loads a scene, the first one above all, builds and draws it for the first time, which can take
        // a third of a second: no time of play, least of all on the clock of a puzzle section that the scene resumes.
        if (std::exchange(hasLoadedAScene, false))
            lastFrame = Clock::now();
    });
    if (!options.screenshotFile.empty())
        window->SaveScreenshot(options.screenshotFile);
    // The game leaves the screen before it waits for its save.
    window.reset();
    return app.Close();
}

/// Prints the log as usual for as long as it lives, and counts the errors.
struct ErrorCounter {
    ErrorCounter() {
        Engine::Log::Capture([this](Engine::Log::Channel channel, std::string_view message, const Engine::Object*) {
            const bool isError = channel == Engine::Log::Channel::Error;
            count += isError;
            fmt::print(isError ? stderr : stdout, "{}\n", message);
        });
    }
    ~ErrorCounter() { Engine::Log::Capture({}); }

    int count = 0;
};

/// Reads only the content, before a launch touches the save or opens a window.
std::optional<std::string> RefuseFirstScene(const Options& options) {
    if (options.scene.empty())
        return std::nullopt;
    const App app({.contentFolder = ContentFolder(options)});
    return WhyNotFirstScene(options.scene);
}

/// Leaves the player's save alone.
bool CheckContent(const Options& options) {
    ErrorCounter errors;
    const App app({.contentFolder = ContentFolder(options)});
    const int files = Engine::Resources::LoadEverything();
    // A missing settings module is legal, so it only warns, and fails nothing.
    const int warnings = PavroKit::PavroSettings::WarnOfMissingModules();
    Engine::Log::Info(fmt::format("Checked {} files: {} problem{}, {} warning{}.", files, errors.count,
                                  errors.count == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s"));
    return errors.count == 0;
}

}

std::string UnsavedMessage(const Engine::UnsavedAtClose& unsaved) {
    if (unsaved.gaveUpAfter)
        return fmt::format("The game could not write its save within {:g} seconds as it closed, so what you played in "
                           "the last moments may be lost.",
                           unsaved.gaveUpAfter->count());
    const std::string lost = "The game could not write its save as it closed, so what you played since it was last "
                             "saved is lost.";
    return unsaved.reason.empty() ? lost : fmt::format("{}\n\nThe error: {}", lost, unsaved.reason);
}

int RunProgram(int argc, const char* const* argv) {
    const std::variant<Options, int> parsed = ParseCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;

    const Options& options = std::get<Options>(parsed);
    try {
        if (options.checkContent)
            return CheckContent(options) ? EXIT_SUCCESS : EXIT_FAILURE;
        if (const std::optional<std::string> refusal = RefuseFirstScene(options)) {
            Engine::Log::Error(fmt::format("pavro: {}", *refusal));
            return BadUsage;
        }
        QuitOnSignals();
        const std::optional<Engine::UnsavedAtClose> unsaved =
            options.headless ? PlayHeadless(options) : PlayInWindow(options);
        if (!unsaved)
            return EXIT_SUCCESS;
        // The log has said what was lost, on standard error, which someone who started the game from the desktop
        // never sees.
        if (!options.headless)
            Desktop::ShowErrorBox("Pavro", UnsavedMessage(*unsaved));
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("pavro: {}", error.what()));
        // Someone who started the game from the desktop sees nothing of standard error, and may have no window yet.
        if (!options.headless && !options.checkContent)
            Desktop::ShowErrorBox("Pavro", error.what());
        return EXIT_FAILURE;
    }
}

}
