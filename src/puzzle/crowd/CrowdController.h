#pragma once

#include "core/utilities/StaticInstance.h"
#include "engine/physics/Collider.h"
#include "puzzle/Wiring.h"
#include "puzzle/crowd/Character.h"

namespace PavroKit::Puzzle {

class CrowdSpawner;

/// Walks every agent from cell to cell, whatever the level's state, and tells the tiles who arrives.
class CrowdController final : public Component, public StaticInstance<CrowdController> {
    ENGINE_TYPE(CrowdController, Component);

public:
    /// Units a second.
    float CrowdSpeed() const { return crowdSpeed; }
    /// How far into its step an agent gets when it walks into a block.
    float AgentBlockTileThreshold() const { return agentBlockTileThreshold; }
    /// Walking or paused, the oldest first.
    const std::vector<Ref<Character>>& AllAgents() const { return allAgents; }

    void AddAgent(const Ref<Character>& agent);
    /// Sends it back to its pool.
    void RemoveAgent(Ref<Character> agent);
    void DestroyAllAgents();

    void PauseAgent(const Ref<Character>& agent);
    /// It begins a new step from where it is, unless it has been removed meanwhile.
    void ResumeAgent(const Ref<Character>& agent);

    void StartNextTile(const Ref<Character>& agent);
    void AdvanceMovement(const Ref<Character>& agent);

protected:
    void OnCreated() override { SetInstance(this); }
    void OnEnabled() override;
    void FrameUpdate() override;
    void OnDisabled() override;

private:
    void OnSectionConcluded(bool won);

    float crowdSpeed = 5;
    float agentBlockTileThreshold = 0.3f;

    std::vector<Ref<Character>> movableAgents;
    std::vector<Ref<Character>> allAgents;
};

/// A volume beside the board, which removes the agents that walk off it.
class DespawnerTrigger final : public Component, public Engine::ITriggerListener {
    ENGINE_TYPE(DespawnerTrigger, Component);

public:
    void OnTriggerEntered(const Ref<Engine::Collider>& other) override;

protected:
    void OnCreated() override;

private:
    LayerMask layerMask;

    Ref<CrowdSpawner> crowdSpawner;
    Ref<CrowdController> crowdController;
};

}
