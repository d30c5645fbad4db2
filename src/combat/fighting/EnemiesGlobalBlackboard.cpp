/*
 * Loads a shared blackboard once on creation, keeps a pointer to its target property, and writes
 * the scene's `PlayableActor` into it. The write is repeated on every scene load while the
 * component is enabled, because the actor found earlier may belong to a scene that is gone.
 */
#include "combat/fighting/EnemiesGlobalBlackboard.h"

#include "combat/actors/PlayableActor.h"
#include "core/logging/PavroDebugger.h"
#include "engine/math/Hash.h"
#include "engine/scene/Scenes.h"

namespace PavroKit {

ENGINE_DESCRIBE(EnemiesGlobalBlackboard) {
    ENGINE_FIELD(blackboardReference);
}

void EnemiesGlobalBlackboard::OnCreated() {
    const Ref<ExternalBlackboard> blackboard = blackboardReference.Load();
    if (!blackboard)
        return PavroDebugger::Log("Enemies Global Blackboard", "There's no blackboard.", LogType::Error, this);

    blackboard->Initialize();
    playerProperty = blackboard->TryGetActorProperty(Engine::StringHash("Target Actor"));
    SetPlayerProperty();
}

void EnemiesGlobalBlackboard::OnEnabled() {
    Engine::Scenes::OnLoaded().Add(this, &EnemiesGlobalBlackboard::SetPlayerProperty);
}

void EnemiesGlobalBlackboard::OnDisabled() {
    Engine::Scenes::OnLoaded().Remove(this);
}

void EnemiesGlobalBlackboard::SetPlayerProperty() {
    // The pointer stays null if the blackboard or its property wasn't found, and scene loads then
    // change nothing.
    if (playerProperty)
        playerProperty->value = Engine::Scenes::Find<PlayableActor>();
}

}
