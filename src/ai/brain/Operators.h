// What runs a brain: one operator for the whole, and one for each state machine in it.
#pragma once

#include "ai/brain/StateMachine.h"

namespace PavroKit::AI3 {

class PlayableOperator : public Engine::Tracked {
public:
    void Initialize() { OnInitialize(); }
    void RaisePlayFlag() { OnPlayFlagRaised(); }
    void RaiseStopFlag() { OnStopFlagRaised(); }

    virtual void FrameUpdate() {}
    virtual void LateFrameUpdate() {}
    virtual void PhysicsUpdate() {}

protected:
    virtual void OnInitialize() {}
    virtual void OnPlayFlagRaised() {}
    virtual void OnStopFlagRaised() {}
};

/// Plays one state at a time, and once a frame takes the first satisfied transition out of it.
class StateMachineOperator final : public PlayableOperator {
public:
    StateMachineOperator(IStateMachine& machine, Ref<AIAgent> agent)
        : agent(std::move(agent)), stateMachine(&machine) {}

    /// The first state of that name, if there is one. The active state is terminated and played again.
    void PlayState(std::string_view stateName);
    void TransitionToState(State* state);
    void Restart() { RaisePlayFlag(); }
    /// Terminates the active state, and leaves the machine idle.
    void CleanUp();

    void AssignStateMachine(IStateMachine& machine) { stateMachine = &machine; }
    /// Also leaves the old machine and initializes the new one.
    void SwitchStateMachine(IStateMachine& machine);

    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void PhysicsUpdate() override;

    /// The machine has reached its exit state.
    Callback<StateMachineOperator&> OnComplete;

private:
    void OnInitialize() override;
    void OnPlayFlagRaised() override { TransitionToState(stateMachine->EntryState()); }
    void OnStopFlagRaised() override { CleanUp(); }

    void ActivateState(State& state);
    void OnActiveStateComplete();
    void OnActiveStateTransitionSatisfied(StateTransition& transition);
    bool IsStatePlaying() const { return activeState && activeState->IsPlaying(); }

    Ref<AIAgent> agent;
    IStateMachine* stateMachine;
    /// Playing, or completed and waiting for a transition. None while the machine is stopped.
    State* activeState = nullptr;
};

/// Runs the layers of a brain in order. A layer that reaches its exit state starts over.
class BrainOperator final : public PlayableOperator {
public:
    BrainOperator(const Ref<Brain>& brain, Ref<AIAgent> agent);

    void AssignBrain(const Ref<Brain>& newBrain);
    /// Stops the layers of the old brain, and plays those of the new one, if any.
    void SwitchBrain(const Ref<Brain>& newBrain);
    void PlayState(int layerIndex, std::string_view stateName);

    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void PhysicsUpdate() override;

private:
    void OnInitialize() override;
    void OnPlayFlagRaised() override;
    void OnStopFlagRaised() override;

    template <auto step>
    void ForEachLayer();
    void OnLayerStateMachineOperatorComplete(StateMachineOperator& layerOperator) { layerOperator.Restart(); }

    Ref<AIAgent> agent;
    Ref<Brain> brain;
    std::vector<std::shared_ptr<StateMachineOperator>> layerStateMachineOperators;
};

}
