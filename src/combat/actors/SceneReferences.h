#pragma once

#include "core/settings/SettingsModule.h"

namespace Engine {
class Camera;
enum class LoadMode;
struct SceneInfo;
}

namespace PavroKit {

class PlayableActor;
class OnScreenJoystick;

namespace CharacterControls {
class CharacterAbilities;
class CharacterCombat;
}
namespace Healthies {
class Healthy;
}
namespace RPG {
class CharacterEquipment;
class Inventory;
}

/// The player, its main components, the camera and the joystick, looked up once per scene. What a scene lacks is none.
/// A scene gets one of these by itself, unless it has one placed by hand.
class SceneReferences final : public Component {
    ENGINE_TYPE(SceneReferences, Component);

public:
    /// Start-up hook, after the first scene.
    static void Initialize();

    static const Ref<PlayableActor>& Player();
    static const Ref<Healthies::Healthy>& PlayerHealthy();
    static const Ref<CharacterControls::CharacterAbilities>& PlayerAbilities();
    static const Ref<CharacterControls::CharacterCombat>& PlayerCombat();
    static const Ref<RPG::CharacterEquipment>& PlayerEquipment();
    static const Ref<RPG::Inventory>& PlayerInventory();
    static const Ref<Engine::Camera>& MainCamera();
    static const Ref<OnScreenJoystick>& Joystick();

protected:
    void OnCreated() override;

private:
    static void OnSceneLoaded(const Engine::SceneInfo& scene, Engine::LoadMode mode);
};

class SceneReferencesSettings final : public SettingsModule {
    ENGINE_TYPE(SceneReferencesSettings, SettingsModule);

public:
    std::string_view Name() const override { return "Utilities/Scene References"; }
    std::string_view Description() const override {
        return "Improves the performance of accessing main sacene objects.";
    }

    bool Enabled = true;
};

}
