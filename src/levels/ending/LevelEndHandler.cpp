/*
 * Sorts the level's ending modules into a win, a fail and a quit list on creation, then runs the
 * matching list as a routine when that ending comes. The modules take turns: each gets a callback
 * through `Start`, and the routine checks once a frame until `End` has fired it. The caller's
 * `onEnd` comes last, with false if a module has interrupted the ending.
 */
#include "levels/ending/LevelEndHandler.h"

#include "core/utilities/Annotations.h"
#include "levels/progress/ProgressManager.h"

namespace PavroKit {

ENGINE_DESCRIBE(LevelEndModule) {
    ENGINE_FIELD(onWin);
    ENGINE_FIELD(onFail);
    ENGINE_FIELD(onQuit);
}

void LevelEndModule::Initialize(Ref<LevelEndHandler> owner) {
    handler = std::move(owner);
    OnInitialize();
}

void LevelEndModule::Start(Callback<> whenEnded) {
    onEnd = std::move(whenEnded);
    OnStart();
}

void LevelEndModule::End() {
    // This only sets a flag that the routine reads later, so `OnEnd` finishes before the next
    // module starts.
    onEnd();
    OnEnd();
}

ENGINE_DESCRIBE(LevelEndModulesContainer) {
    ENGINE_FIELD(modules);
    type.ShortForm("modules");
    type.Annotate(PolymorphicListContainerAttribute{"modules", true, "Module", "Modules"});
}

ENGINE_DESCRIBE(LevelEndHandler) {
    ENGINE_FIELD(levelEndModules);
}

void LevelEndHandler::OnCreated() {
    ProgressManager::SetLevelEndHandler(this);
    for (const auto& module : levelEndModules.modules) {
        if (module->OnWin())
            win.modules.push_back(module.get());
        else if (module->OnFail())
            fail.modules.push_back(module.get());
        else if (module->OnQuit())
            quit.modules.push_back(module.get());
        module->Initialize(this);
    }
}

void LevelEndHandler::OnDestroyed() {
    for (const auto& module : levelEndModules.modules)
        module->OnHandlerDestroyed();
}

void LevelEndHandler::ResetSavedData() {
    for (const auto& module : levelEndModules.modules)
        module->ResetSavedData();
}

void LevelEndHandler::Run(Ending& ending, Callback<bool> onEnd) {
    // An interruption from an earlier ending, such as a revive, must not carry over into this one.
    ending.isInterrupted = false;
    StartRoutine(RunModules(&ending, std::move(onEnd)));
}

Routine LevelEndHandler::RunModules(const Ending* ending, Callback<bool> onEnd) {
    for (LevelEndModule* module : ending->modules) {
        // Each module gets a flag of its own, shared with the callback, so a second or late `End`
        // cannot end the next module's turn.
        const auto hasEnded = std::make_shared<bool>(false);
        module->Start([hasEnded] { *hasEnded = true; });
        while (!*hasEnded)
            co_await Engine::NextFrame();
    }
    onEnd(!ending->isInterrupted);
}

}
