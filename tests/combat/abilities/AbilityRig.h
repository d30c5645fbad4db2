#pragma once

#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/PlayableActor.h"
#include "combat/health/Healthy.h"
#include "kit/TestApp.h"

namespace Testing {

/// A launch with abilities written inline, and a hero of 100 health to equip them.
class AbilityRig {
public:
    using Ability = PavroKit::CharacterControls::Ability;
    using CharacterAbilities = PavroKit::CharacterControls::CharacterAbilities;
    using Files = std::map<std::string, std::string>;

    /// In the text of a graph, `!a!Kind` is a kind of `PavroKit::CharacterControls`.
    static std::string Graph(std::string_view text) {
        return fmt::format("%TAG !a! !PavroKit::CharacterControls::\n---\n{}", text);
    }

    /// `abilities` are the fields of each by name; `hostFields` are those of the hero's `CharacterAbilities`.
    explicit AbilityRig(const Files& abilities, std::string hostFields = {}, Files otherFiles = {})
        : app({.files = WithAbilities(std::move(otherFiles), abilities)}), hostFields(std::move(hostFields)) {
        SpawnHero();
    }

    void SpawnHero() {
        hero = app.Spawn<PavroKit::PlayableActor>(R"(
name: Hero
components:
  - !PavroKit::PlayableActor { temporaryStatsContainer: { temporaryStats: [{ statAsset: Power, currentValue: 10 }] } }
  - !PavroKit::Healthies::Healthy {}
  - !Engine::RigidBody { useGravity: false }
  - !Engine::SphereCollider {}
  - !PavroKit::CharacterControls::CharacterAbilities { )" +
                                                  hostFields + " }");
        host = hero->GetComponent<CharacterAbilities>();
        health = hero->GetComponent<PavroKit::Healthies::Healthy>();
        app.Step();
    }

    void ReplaceHero() {
        Engine::Destroy(hero->Owner());
        app.Step();
        SpawnHero();
    }

    static Engine::Ref<Ability> Asset(std::string_view name) {
        return Engine::Resources::Load<Ability>(fmt::format("Abilities/{}", name));
    }

    /// Also lets its passive root start.
    Engine::Ref<Ability> Equip(std::string_view name) {
        const auto instance = host->Equip(Asset(name));
        Tick(2);
        return instance;
    }

    /// Performs it to its end.
    void Perform(const Engine::Ref<Ability>& ability) {
        bool finished = false;
        EXPECT_TRUE(ability->Perform(nullptr, [&] { finished = true; }));
        EXPECT_TRUE(app.RunUntil([&] { return finished; }));
    }

    /// Frames of one physics step each.
    void Tick(int steps = 1) { app.Step(steps, Engine::Time::physicsStep); }
    void HitHero(float damage = 1) { health->TakeDamage({damage, nullptr, false}); }

    TestApp app;
    Engine::Ref<PavroKit::PlayableActor> hero;
    Engine::Ref<CharacterAbilities> host;
    Engine::Ref<PavroKit::Healthies::Healthy> health;

private:
    static Files WithAbilities(Files files, const Files& abilities) {
        files.emplace("project.yaml", "layers: [Default, Enemy]");
        files.emplace("Power.asset.yaml", "!PavroKit::RPG::Stat {}");
        for (const auto& [name, fields] : abilities)
            files.emplace(fmt::format("Abilities/{}.asset.yaml", name),
                          Graph(fmt::format("!a!Ability\nid: {}\n{}", name, fields)));
        return files;
    }

    std::string hostFields;
};

}
