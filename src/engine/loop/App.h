#pragma once

#include "engine/loop/Startup.h"
#include "engine/object/Event.h"

namespace Engine {

class StoreBackend;
struct UnsavedAtClose;

struct LaunchOptions {
    /// Empty for no folder.
    std::string contentFolder;
    /// Further content, as text by file name; it hides files of the same name in the folder.
    std::map<std::string, std::string> files;
    /// None for a store that lives in memory and ends with the launch.
    std::shared_ptr<StoreBackend> save;
    StartupHooks hooks;
    /// Empty for the scene with build index 0.
    std::string firstScene;
    std::uint64_t seed = 0;
};

/// One launch: the store, the content, the clocks, the scenes and every static service's state. There is one at a time.
class App {
public:
    /// Opens the content and the store. Throws `ContentError` when the content folder, its "project.yaml" or the first
    /// scene is missing.
    explicit App(LaunchOptions options);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    /// Closes, unless `Close` did.
    ~App();
    /// Ends the launch: disables, then destroys, everything, then commits the store and closes the save, waiting for
    /// the disk for a few seconds at most (`Store::Close`). Gives what could not be written, or nothing when all that
    /// the frames committed is on the disk. Once; the destructor then does nothing more.
    std::optional<UnsavedAtClose> Close();

    /// Runs the start-up hooks and loads the first scene.
    void Start();
    /// Runs one frame, `realSeconds` after the last. Drawing comes after it.
    void Frame(float realSeconds);

    /// True from `Start` on, while the game runs.
    static bool IsRunning();

    static void RequestQuit();
    static bool IsQuitRequested();
    /// Before anything is disabled at the end of a launch.
    static Event<>& OnQuitting();

    /// The application lost or regained the focus.
    static void SetPaused(bool paused);
    static Event<bool>& OnPaused();

private:
    void RunHooks(StartupPhase phase) const;
    static void AdvanceClocks(float realSeconds);
    void RunPhysicsSteps();

    StartupHooks hooks;
    double physicsTime = 0;
    bool closed = false;
};

}
