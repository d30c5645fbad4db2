/*
 * Looks up the player, its main components, the camera and the joystick once, and serves them
 * through static getters. Initialize handles the active scene and then listens for further loads;
 * OnSceneLoaded creates a SceneReferences object when none is recorded, and its OnCreated fills
 * the shared State. The getters only read that state, so before OnCreated has run they return
 * empty references.
 */
#include "combat/actors/SceneReferences.h"

#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/PlayableActor.h"
#include "combat/equipment/CharacterEquipment.h"
#include "combat/fighting/CharacterCombat.h"
#include "combat/health/Healthy.h"
#include "combat/input/Joysticks.h"
#include "combat/inventory/Inventory.h"
#include "core/settings/PavroSettings.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scenes.h"

namespace PavroKit {

namespace {

// Written only by OnCreated, so all entries date from the same lookup.
struct State {
    Ref<SceneReferences> activeSceneReferences;
    Ref<PlayableActor> player;
    Ref<Healthies::Healthy> playerHealthy;
    Ref<CharacterControls::CharacterAbilities> playerAbilities;
    Ref<CharacterControls::CharacterCombat> playerCombat;
    Ref<RPG::CharacterEquipment> playerEquipment;
    Ref<RPG::Inventory> playerInventory;
    Ref<Engine::Camera> mainCamera;
    Ref<OnScreenJoystick> joystick;
};

State& Found() {
    return Engine::Global<State>();
}

template <class T>
void TakeFromPlayer(Ref<T>& component) {
    const Ref<PlayableActor>& player = Found().player;
    // Assigns null when there is no player, so that no component of an earlier player stays
    // behind.
    component = player ? player->GetCachedComponent<T>() : nullptr;
}

}

ENGINE_DESCRIBE(SceneReferences) {}

ENGINE_DESCRIBE(SceneReferencesSettings) {
    ENGINE_FIELD_AS("enabled", Enabled);
}

void SceneReferences::Initialize() {
    const auto settings = PavroSettings::GetSettings<SceneReferencesSettings>();
    // With the settings missing or disabled, no object is created from here and no load is
    // listened to.
    if (!settings || !settings->Enabled)
        return;

    // The active scene is handled by a direct call, as the listener is added only afterwards and
    // hears of later loads.
    OnSceneLoaded(Engine::Scenes::Active(), Engine::LoadMode::Single);
    Engine::Scenes::OnLoaded().Add(&SceneReferences::OnSceneLoaded);
}

void SceneReferences::OnSceneLoaded(const Engine::SceneInfo&, Engine::LoadMode mode) {
    // Scenes loaded on top of the current one create nothing, and neither does a load while an
    // instance is still recorded.
    if (mode == Engine::LoadMode::Single && !Found().activeSceneReferences)
        SceneObject::Create("Scene References")->AddComponent<SceneReferences>();
}

void SceneReferences::OnCreated() {
    State& found = Found();
    found.activeSceneReferences = this;
    found.mainCamera = Engine::Camera::Main();
    // Must come before the TakeFromPlayer calls, which read the player from the state.
    found.player = Engine::Scenes::Find<PlayableActor>();
    found.joystick = Engine::Scenes::Find<OnScreenJoystick>();

    TakeFromPlayer(found.playerHealthy);
    TakeFromPlayer(found.playerAbilities);
    TakeFromPlayer(found.playerCombat);
    TakeFromPlayer(found.playerEquipment);
    TakeFromPlayer(found.playerInventory);
}

const Ref<PlayableActor>& SceneReferences::Player() {
    // Like the other getters, this returns a reference to the shared slot itself. A caller that
    // keeps the reference sees the next player after a new lookup; one that copies it keeps the
    // old.
    return Found().player;
}

const Ref<Healthies::Healthy>& SceneReferences::PlayerHealthy() {
    return Found().playerHealthy;
}

const Ref<CharacterControls::CharacterAbilities>& SceneReferences::PlayerAbilities() {
    return Found().playerAbilities;
}

const Ref<CharacterControls::CharacterCombat>& SceneReferences::PlayerCombat() {
    return Found().playerCombat;
}

const Ref<RPG::CharacterEquipment>& SceneReferences::PlayerEquipment() {
    return Found().playerEquipment;
}

const Ref<RPG::Inventory>& SceneReferences::PlayerInventory() {
    return Found().playerInventory;
}

const Ref<Engine::Camera>& SceneReferences::MainCamera() {
    // The camera that was the main one when OnCreated ran. Switching cameras later does not change
    // it until the next lookup.
    return Found().mainCamera;
}

const Ref<OnScreenJoystick>& SceneReferences::Joystick() {
    return Found().joystick;
}

}
