#pragma once

#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/loop/App.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/StoreBackend.h"

#include <gtest/gtest.h>

namespace Testing {

class KillableSave;

/// A headless launch for one test. An error in the log that the test did not take or allow fails the test.
///
///     TestApp app({.files = {{"Coins.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 5 }"}},
///                  .hooks = {&PavroSettings::Initialize}});
///     auto door = app.Spawn("components: [!Door { speed: 2 }]")->GetComponent<Door>();
///     app.RunFor(1);
class TestApp {
public:
    static constexpr float frameSeconds = 1.f / 60;

    /// A start-up hook; a bare function runs before the first scene.
    struct Hook : Engine::StartupHook {
        Hook(void (*function)()) : StartupHook{Engine::StartupPhase::BeforeFirstScene, function} {}
        Hook(Engine::StartupPhase phase, void (*function)()) : StartupHook{phase, function} {}
        Hook(Engine::StartupHook hook) : StartupHook(hook) {}
    };

    struct Options {
        /// Fixture content, by file name. Without a "project.yaml" that lists scenes, an empty scene is loaded.
        std::map<std::string, std::string> files;
        std::vector<Hook> hooks;
        /// Lays `files` over the game's own content. Only for test programs that link every layer.
        bool shippedContent = false;
        std::string scene;
        std::uint64_t seed = 1;
        /// Runs before the hooks of every launch: the place to fill the store or to set the wall clock.
        std::function<void()> beforeStart;
    };

    TestApp();
    explicit TestApp(Options options);
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;
    ~TestApp();

    /// Quits, and launches again on the same store.
    void Restart();
    /// Ends the launch as a kill would, between two frames: what the game writes as it quits is lost, and so is what
    /// the frames committed that still waits to be written, as it waits on the save's writer: the commits of the last
    /// second of play, or less, since the last moment that had to be saved at once (`Store::SaveNow`). A test about
    /// something else than that loss calls `Engine::Store::Flush` first. Then launches again on the same store, with
    /// other random numbers from `seed`, as each launch of the game has its own.
    void Kill(std::optional<std::uint64_t> seed = {});
    /// `Kill`, once the save's writer has written all that the frames committed: for a test about what the game keeps
    /// of a moment, rather than about what a kill costs of the last second.
    void KillOnceWritten(std::optional<std::uint64_t> seed = {});

    void Step(int frames = 1, float seconds = frameSeconds);
    /// Steps frames for that many real seconds.
    void RunFor(float seconds);
    /// Steps until `done`, for at most `limit` real seconds; false when the time ran out.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float limit = 10);

    /// Builds an object in the active scene from the text of a template. Its `OnStarted` comes with the next frame.
    Engine::Ref<Engine::SceneObject> Spawn(std::string_view yaml);
    /// The same, giving the first `T` on it or below it.
    template <class T>
    Engine::Ref<T> Spawn(std::string_view yaml) {
        return Spawn(yaml)->GetComponentInChildren<T>(Engine::Inactive::Include);
    }

    /// A commit that the save took: in which frame, how long it could wait for the disk (at once for `Store::SaveNow`),
    /// and the keys that it wrote or deleted.
    struct Commit {
        int frame = 0;
        Engine::StoreBackend::When when = Engine::StoreBackend::When::Soon;
        std::vector<std::string> keys;

        bool Now() const { return when == Engine::StoreBackend::When::Now; }
        bool Writes(std::string_view key) const { return std::ranges::find(keys, key) != keys.end(); }
    };
    /// Every commit since the test began, over all its launches, oldest first.
    const std::vector<Commit>& Commits() const;

    /// Everything in the normal log so far.
    const std::vector<std::string>& Lines() const { return lines; }
    int CountLines(std::string_view fragment) const;
    /// Takes the logged errors that contain `fragment` off the record, and gives their number.
    int TakeErrors(std::string_view fragment);
    /// Takes all logged errors off the record.
    std::vector<std::string> TakeErrors();
    /// Errors that contain `fragment`, past and future, do not fail the test.
    void AllowErrors(std::string fragment);

    /// For `Restart`: the next launch uses what is changed here.
    Options& NextLaunch() { return options; }

    /// Called after each frame that `Step` runs, once the frame has committed the store: for a test that acts between
    /// any two frames of a gesture, such as one that kills the game at each of them.
    std::function<void()> afterEachFrame;

private:
    void Launch();

    Options options;
    std::shared_ptr<KillableSave> save;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::vector<std::string> allowed;
    std::optional<Engine::App> app;
};

}
