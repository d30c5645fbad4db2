#pragma once

#include "ai/brain/Operators.h"

namespace PavroKit::AI3 {

/// Runs a nested state machine, its own or a copy of an asset's, and completes when that reaches its exit state.
class SubstateMachineState final : public ActionState {
    ENGINE_TYPE(SubstateMachineState, ActionState);

public:
    AI3::InternalStateMachine& InternalStateMachine() { return internalStateMachine; }
    /// That of the agent's copy; none without one.
    AI3::InternalStateMachine* ExternalStateMachine() const;
    /// The one to edit.
    AI3::InternalStateMachine& AvailableStateMachine();

    void Clone(const AssetTrail& trail) override;

    void FrameUpdate() override { stateMachineOperator->FrameUpdate(); }
    void LateFrameUpdate() override { stateMachineOperator->LateFrameUpdate(); }
    void PhysicsUpdate() override { stateMachineOperator->PhysicsUpdate(); }
    void OnDestroyed() override;

private:
    void OnInitialize() override;
    void OnPlay() override { stateMachineOperator->RaisePlayFlag(); }
    void OnTerminate() override { stateMachineOperator->RaiseStopFlag(); }

    Ref<SubStateMachine> externalStateMachine;
    AI3::InternalStateMachine internalStateMachine;

    Ref<SubStateMachine> curExternalStateMachine;
    std::optional<StateMachineOperator> stateMachineOperator;
};

}
