// The open field on which the benchmarks of a frame of play chase and fight.
#pragma once

#include "ai/agents/Enemy.h"
#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/equipment/CharacterEquipment.h"
#include "combat/health/Healthy.h"
#include "combat/health/modules/DamageModules.h"
#include "combat/items/Equipment.h"
#include "levels/spawning/EnemiesSpawner.h"
#include "play/Game.h"

namespace Bench {

/// The prey walks a circle of radius 18, at 5 units a second.
inline Engine::Vec3 PreyAt(int frame) {
    const float angle = static_cast<float>(frame) * Testing::TestApp::frameSeconds * 5 / 18;
    return {18 * std::sin(angle), 0, 18 * std::cos(angle)};
}

/// Relaunches on an open field, with a player whom nothing can hurt.
inline void OpenField(Testing::Game& game, std::string_view changes = "") {
    using namespace PavroKit;
    game.NextLaunch().files["Field.scene.yaml"] = fmt::format(
        "from: world/Battlefield\nwithout: [North Fence, South Fence, East Fence, West Fence]\n{}", changes);
    game.NextLaunch().scene = "Field";
    game.Restart();
    game.Step(2);
    SceneReferences::PlayerHealthy()->GetModule<Healthies::ImmunityModule>()->AddImmunityActivator("benchmark");
}

/// Relaunches on the open field with a horde of `enemies` under fire from six weapons, with its kills, respawns, loot
/// and damage texts, one frame in.
inline void OpenBattle(Testing::Game& game, int enemies) {
    using namespace PavroKit;
    using GameTemplates::Action::EnemiesSpawner;
    OpenField(game, R"(
children:
  - components: [!PavroKit::GameTemplates::Action::EnemiesSpawner { groundLayers: Ground, navMeshArea: 1 }])");

    for (const char* weapon : {"Blaster", "Blaster", "Scatter", "Bow", "Staff", "Blade"})
        SceneReferences::PlayerEquipment()->Equip(
            Engine::Resources::Load<RPG::Equipment>(fmt::format("Storables/{}", weapon)), -1, false);
    const auto spawner = Engine::Scenes::Find<EnemiesSpawner>();
    spawner->AddEnemy(Engine::Resources::Load<Engine::SceneObject>("enemies/Blob")->GetComponent<AI3::Enemy>(), enemies,
                      0);
    spawner->Activate();
    game.Step();
}

}
