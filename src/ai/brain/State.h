#pragma once

#include "ai/brain/BrainNode.h"
#include "core/graph/nodes/StateNode.h"

namespace PavroKit::AI3 {

class StateTransition : public StateNodeTransition {
    ENGINE_RECORD(StateTransition, StateNodeTransition);

public:
    using StateNodeTransition::StateNodeTransition;

    void Initialize(const Ref<AIAgent>& agent);
};

/// A state of one of a brain's state machines.
class State : public GenericStateNode<StateTransition>, public BrainNode {
    ENGINE_TYPE(State, GenericStateNode<StateTransition>);

public:
    void Initialize(const Ref<AIAgent>& owningAgent);

    bool CanBeRenamed() const override { return true; }
};

/// The base of the states that do the work.
class ActionState : public State {
    ENGINE_TYPE(ActionState, State);

protected:
    ActionState() = default;
};

/// The base of the three states that every machine has.
class MandatoryState : public State {
    ENGINE_TYPE(MandatoryState, State);

public:
    bool CanBeRenamed() const final { return false; }

protected:
    explicit MandatoryState(Vec2 place) { SetPosition({place.x, place.y, 0, 0}); }
};

/// Never played, so its transitions have no effect.
class AnyState final : public MandatoryState {
    ENGINE_TYPE(AnyState, MandatoryState);

public:
    AnyState() : MandatoryState({0, -85}) {}
};

/// Where a machine begins; its transitions choose the first state.
class EntryState final : public MandatoryState {
    ENGINE_TYPE(EntryState, MandatoryState);

public:
    EntryState() : MandatoryState({0, 0}) { isEntryState = true; }

private:
    void OnPlay() override { Complete(); }
};

/// Completes a sub-state machine, and starts a layer over.
class ExitState final : public MandatoryState {
    ENGINE_TYPE(ExitState, MandatoryState);

public:
    ExitState() : MandatoryState({355, 0}) {}

private:
    void OnPlay() override { Complete(); }
};

}
