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

    void FrameUpdate() override { Forward<&StateMachineOperator::FrameUpdate>(); }
    void LateFrameUpdate() override { Forward<&StateMachineOperator::LateFrameUpdate>(); }
    void PhysicsUpdate() override { Forward<&StateMachineOperator::PhysicsUpdate>(); }
    void OnDestroyed() override;

private:
    void OnInitialize() override;
    void OnPlay() override { Forward<&StateMachineOperator::RaisePlayFlag>(); }
    void OnTerminate() override { Forward<&StateMachineOperator::RaiseStopFlag>(); }

    /// To the nested machine's operator, which exists once the state is initialized.
    template <auto step>
    void Forward() {
        if (stateMachineOperator)
            ((*stateMachineOperator).*step)();
    }

    Ref<SubStateMachine> externalStateMachine;
    AI3::InternalStateMachine internalStateMachine;

    Ref<SubStateMachine> curExternalStateMachine;
    std::optional<StateMachineOperator> stateMachineOperator;
};

}
