/*
 * Nests a state machine inside a state by giving it an operator of its own. Cloning decides which
 * machine runs, the copied asset's or the internal one; initialization then builds the operator on
 * it, and playing, updating and terminating are forwarded there.
 */
#include "ai/brain/SubstateMachineState.h"

#include "ai/brain/AssetTrail.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(SubstateMachineState) {
    OfferNode(type, "Sub-State Machine", {}, "SM");
    ENGINE_FIELD(externalStateMachine);
    ENGINE_FIELD(internalStateMachine);
}

InternalStateMachine* SubstateMachineState::ExternalStateMachine() const {
    return curExternalStateMachine ? &curExternalStateMachine->StateMachine() : nullptr;
}

InternalStateMachine& SubstateMachineState::AvailableStateMachine() {
    return externalStateMachine ? externalStateMachine->StateMachine() : internalStateMachine;
}

void SubstateMachineState::Clone(const AssetTrail& trail) {
    // A reference that closes a loop is unset and yields no copy, so the state falls back to its
    // internal machine.
    curExternalStateMachine = trail.Copy(externalStateMachine);
    if (!curExternalStateMachine)
        internalStateMachine.Clone(trail);
}

void SubstateMachineState::OnInitialize() {
    // The operator keeps a pointer to the chosen machine, so the choice must be settled by cloning
    // before this runs.
    stateMachineOperator.emplace(curExternalStateMachine ? *ExternalStateMachine() : internalStateMachine, agent);
    stateMachineOperator->Initialize();
    stateMachineOperator->OnComplete = {this, &SubstateMachineState::Complete};
}

void SubstateMachineState::OnDestroyed() {
    Engine::Destroy(curExternalStateMachine);
    internalStateMachine.OnDestroyed();
}

}
