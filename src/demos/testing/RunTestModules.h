// The testing modules that act on the scene, the level and the run.
#pragma once

#include "core/utilities/NumberRelation.h"
#include "demos/testing/CharacterTesting.h"

namespace PavroKit {

class ScriptableFloat;
namespace Roguelike {
class Perk;
class PerksGroup;
}

class SceneReloadTestModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(SceneReloadTestModule, ActionOnInputTestingModule);

    void OnInputReceived() override;
};

class ManipulateScriptableFloatModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(ManipulateScriptableFloatModule, ActionOnInputTestingModule);

    void OnInputReceived() override;

    Ref<ScriptableFloat> scriptableFloat;
    NumberOperation operation = NumberOperation::Add;
    float value = 0;
};

class WinOpenedLevelTestModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(WinOpenedLevelTestModule, ActionOnInputTestingModule);

    void OnInputReceived() override;
};

/// Applies each of its perks through the first group that has it.
class ApplyPerksCharacterTestingModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(ApplyPerksCharacterTestingModule, ActionOnInputTestingModule);

    void OnInputReceived() override;

    std::vector<Ref<Roguelike::Perk>> perks;
};

class OpenPerksScreenCharacterTestingModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(OpenPerksScreenCharacterTestingModule, ActionOnInputTestingModule);

    void OnInputReceived() override;

    Ref<Roguelike::PerksGroup> perksGroup;
    int perksCount = 3;
};

namespace GameTemplates {

/// Does nothing in a scene without waves.
class EndCurrentWaveCTModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(EndCurrentWaveCTModule, ActionOnInputTestingModule);

    void OnInputReceived() override;
};

}

}
