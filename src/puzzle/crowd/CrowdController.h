#pragma once

#include "core/utilities/StaticInstance.h"
#include "engine/physics/Collider.h"
#include "puzzle/Wiring.h"
#include "puzzle/crowd/Character.h"

namespace PavroKit::Puzzle {

class CrowdSpawner;
class JumpCommand;
class LevelManager;
struct KeptAgent;

/// Walks every agent from cell to cell, whatever the level's state, and tells the tiles who arrives. While a section
/// runs it keeps each agent in the save as it changes what it does, so that a section left before its end, by the way
/// home, a close or a kill, comes back with its crowd where it was, and nobody counted twice.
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

    /// The running section's clock, by which steps and jumps are timed across launches.
    double Clock() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void OnDisabled() override;

private:
    void OnSectionConcluded(bool won);
    /// Its entry is written again at the end of the frame.
    void Changed(const Ref<Character>& agent);
    /// For an agent that the pass leaves out in this frame.
    void Wait(const Ref<Character>& agent);
    bool IsKeeping() const;
    /// Brings back the crowd that the save keeps for a section that is resumed.
    void RestoreCrowd();
    Ref<Character> Restore(const KeptAgent& kept);
    void Forget(const Ref<Character>& agent);
    /// Whether a step of `distance` has come `share` of its way: its block, its tile's border or its end. A step of
    /// whole frames reaches one on the frame that all but ties with it, also when it was taken up from saved times.
    bool HasWalked(const Character::Step& step, float distance, float share) const;

    float crowdSpeed = 5;
    float agentBlockTileThreshold = 0.3f;

    Ref<LevelManager> levelManager;
    std::vector<Ref<Character>> movableAgents;
    std::vector<Ref<Character>> allAgents;
    /// Where each agent's entry lies in the save, by a number that grows in the order of spawning, and its place among
    /// the walkers, a number that grows as each one joins them: the pass serves them in that order, and an agent that
    /// stops on the way makes the one behind it wait a frame.
    struct Entry {
        int number;
        int queued;
    };
    std::unordered_map<Ref<Character>, Entry> entries;
    int nextNumber = 0;
    int nextQueued = 0;
    /// Those whose entry is written at the end of the frame, once each.
    std::vector<Ref<Character>> changed;
    /// From a section's start until its first frame, when its tiles hold their cells and its keys are open again.
    bool restorePending = false;
    /// Agents of a resumed section that were in the air, until the routines of its first frame have run.
    struct Leap {
        Ref<Character> agent;
        Ref<JumpCommand> command;
        float elapsed;
        std::optional<Character::Obstruction> obstruction;
    };
    std::vector<Leap> jumpsToTakeUp;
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
