#pragma once

#include "core/Core.h"
#include "core/saving/IResettable.h"

namespace PavroKit {

class GameLevel;
class LevelEndHandler;

/// One step of a level's ending. Of several triggers, only the first counts, in the order win, fail, quit.
class LevelEndModule : public Engine::Described {
    ENGINE_TYPE(LevelEndModule, Engine::Described);

public:
    bool OnWin() const { return onWin; }
    bool OnFail() const { return onFail; }
    bool OnQuit() const { return onQuit; }

    void Initialize(Ref<LevelEndHandler> owner);
    /// The ending waits until the module has called `End`.
    void Start(Callback<> whenEnded);
    void End();
    void ResetSavedData() { OnResetSavedData(); }

    /// The time to let go of whatever would outlast the scene.
    virtual void OnHandlerDestroyed() {}

protected:
    LevelEndModule() = default;

    virtual void OnInitialize() {}
    virtual void OnStart() {}
    virtual void OnEnd() {}
    virtual void OnResetSavedData() {}

    Ref<LevelEndHandler> handler;

private:
    bool onWin = false;
    bool onFail = false;
    bool onQuit = false;

    Callback<> onEnd;
};

/// Content may write just the list.
struct LevelEndModulesContainer {
    ENGINE_RECORD(LevelEndModulesContainer);

    std::vector<std::shared_ptr<LevelEndModule>> modules;
};

/// Runs its modules between a win, fail or quit and the level's conclusion. A module may call the ending off.
class LevelEndHandler final : public Component, public IResettable {
    ENGINE_TYPE(LevelEndHandler, Component);

public:
    // `onEnd` is told whether the level is to conclude.
    void LevelWon(const Ref<GameLevel>&, int, Callback<bool> onEnd) { Run(win, std::move(onEnd)); }
    void LevelFailed(const Ref<GameLevel>&, int, Callback<bool> onEnd) { Run(fail, std::move(onEnd)); }
    void LevelQuit(const Ref<GameLevel>&, int, Callback<bool> onEnd) { Run(quit, std::move(onEnd)); }

    // The remaining modules still run.
    void InterruptLevelWin() { win.isInterrupted = true; }
    void InterruptLevelFail() { fail.isInterrupted = true; }
    void InterruptLevelQuit() { quit.isInterrupted = true; }

    void LevelConcluded() { ResetSavedData(); }
    void ResetSavedData() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct Ending {
        std::vector<LevelEndModule*> modules;
        bool isInterrupted = false;
    };

    void Run(Ending& ending, Callback<bool> onEnd);
    Routine RunModules(const Ending* ending, Callback<bool> onEnd);

    LevelEndModulesContainer levelEndModules;

    Ending win, fail, quit;
};

}
