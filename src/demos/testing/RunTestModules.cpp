/*
 * Runs one action on the scene, the level or the run when a module's input is received, and gives
 * each module its menu path. Most of the actions hand over at once to a scene, progress, perk or
 * wave manager. Two do work of their own: changing a ScriptableFloat computes the new value first,
 * and applying perks matches a list against the perk groups.
 */
#include "demos/testing/RunTestModules.h"

#include "core/logging/PavroDebugger.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/utilities/KHelper.h"
#include "core/variables/ScriptableFloat.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"

namespace PavroKit {

using Roguelike::PerksHandler;

ENGINE_DESCRIBE(SceneReloadTestModule) {
    type.Menu("Scene/Reload Scene");
}

void SceneReloadTestModule::OnInputReceived() {
    SceneManagement::PavroSceneManager::ReloadOpenedScene();
}

ENGINE_DESCRIBE(ManipulateScriptableFloatModule) {
    type.Menu("Scriptable Float/Manipulate Scriptable Float");
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(operation);
    ENGINE_FIELD(value);
}

void ManipulateScriptableFloatModule::OnInputReceived() {
    if (!scriptableFloat)
        return ReportMissing("ScriptableFloat");
    // The current value goes in first and `value` second, and the result is stored back, so
    // repeated inputs build on one another.
    scriptableFloat->Set(KHelper::PerformOperationOnNumber(scriptableFloat->Value(), value, operation));
}

ENGINE_DESCRIBE(WinOpenedLevelTestModule) {
    type.Menu("Level/Win Opened Level");
}

void WinOpenedLevelTestModule::OnInputReceived() {
    ProgressManager::WinOpenedLevel();
}

ENGINE_DESCRIBE(ApplyPerksCharacterTestingModule) {
    type.Menu("Perks/Apply Perks");
    ENGINE_FIELD(perks);
}

void ApplyPerksCharacterTestingModule::OnInputReceived() {
    // Perks are erased as groups claim them, so the work is done on a copy and the module's own
    // list stays whole for the next input.
    Roguelike::PerkList tempPerks = perks;
    for (const auto& group : PerksHandler::PerkGroups()) {
        // A null group ends the loop at once. The iterator moves on only when nothing was erased,
        // as `erase` already returns the next perk: with {A, B, A} and a group that has only A,
        // both entries of A are applied and B stays for the next group.
        for (auto perk = tempPerks.begin(); group && perk != tempPerks.end();) {
            if (group->ContainsPerk(*perk)) {
                group->ApplyPerk(*perk);
                perk = tempPerks.erase(perk);
            } else {
                ++perk;
            }
        }
    }

    for (const auto& perk : tempPerks)
        PavroDebugger::Log(
            "Character Testing - Apply Perks",
            fmt::format("Couldn't find the perk {} in any of the existing perk groups. Will not apply it.",
                        Engine::Identify(perk.Get())),
            LogType::Error, perk.Get());
}

ENGINE_DESCRIBE(OpenPerksScreenCharacterTestingModule) {
    type.Menu("Perks/Open Perks Screen");
    ENGINE_FIELD(perksGroup);
    ENGINE_FIELD(perksCount).Range(0, 100);
}

void OpenPerksScreenCharacterTestingModule::OnInputReceived() {
    PerksHandler::DisplayOffer(perksGroup, perksCount);
}

namespace GameTemplates {

ENGINE_DESCRIBE(EndCurrentWaveCTModule) {
    type.Menu("Level/Survivor/End Current Wave");
}

void EndCurrentWaveCTModule::OnInputReceived() {
    if (const auto manager = Engine::Scenes::Find<Action::WaveSurvivorLevelManager>())
        manager->EndCurrentWave();
}

}

}
