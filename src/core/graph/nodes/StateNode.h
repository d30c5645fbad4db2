#pragma once

#include "core/graph/conditions/BlackboardCondition.h"
#include "core/graph/nodes/GraphNode.h"

namespace PavroKit {

/// A state of a state machine. It plays until it completes by itself or the machine terminates it.
class StateNode : public GraphNode {
    ENGINE_TYPE(StateNode, GraphNode);

public:
    bool IsPlaying() const { return isPlaying; }

    void Play();
    /// Its work is done; tells the machine.
    void Complete();
    /// The machine leaves it.
    void Terminate();

    virtual bool CanBeRenamed() const = 0;

    // The machine calls these while the state plays.
    virtual void FrameUpdate() {}
    virtual void LateFrameUpdate() {}
    virtual void PhysicsUpdate() {}

    /// Set and cleared by the machine.
    Callback<> OnStateComplete;

protected:
    virtual void ActivateTransitions() {}
    virtual void DeactivateTransitions() {}

    virtual void OnInitialize() {}
    virtual void OnPlay() {}
    virtual void OnComplete() {}
    virtual void OnTerminate() {}
    /// After either of the two above.
    virtual void OnConclude() {}

    bool isEntryState = false;

private:
    bool isPlaying = false;
};

/// A way out of a state, guarded by conditions.
class StateNodeTransition {
    ENGINE_RECORD(StateNodeTransition);

public:
    StateNodeTransition() = default;
    StateNodeTransition(StateNode* from, StateNode* to) : fromState(from), toState(to) {}

    StateNode* FromState() const { return fromState; }
    StateNode* ToState() const { return toState; }
    void EditorSetFromState(StateNode* state) { fromState = state; }
    void EditorSetToState(StateNode* state) { toState = state; }

    bool IsEvaluateOnCompleteOnly() const { return evaluateOnCompleteOnly; }
    bool HasNoConditions() const { return conditionsGroup.IsEmpty(); }

    void Activate() { conditionsGroup.Activate(); }
    void Deactivate() { conditionsGroup.Deactivate(); }
    bool EvaluateConditions() { return conditionsGroup.Check(); }

protected:
    BlackboardConditionsGroup conditionsGroup;

private:
    StateNode* fromState = nullptr;
    StateNode* toState = nullptr;
    bool evaluateOnCompleteOnly = false;
};

/// A state with transitions, which are active exactly while it plays. The first satisfied one in the list wins.
template <std::derived_from<StateNodeTransition> Transition>
class GenericStateNode : public StateNode {
    ENGINE_TEMPLATE(GenericStateNode, StateNode) {
        ENGINE_FIELD(transitions);
        type.Annotate(RawDisplayInGraphInspector(), "transitions");
        type.OnFilled([](ThisType& self) {
            for (Transition& transition : self.transitions)
                transition.EditorSetFromState(&self);
        });
    }

public:
    std::vector<Transition>& Transitions() { return transitions; }

    /// For a playing state: only transitions that have conditions and do not wait for its completion.
    void EvaluateNonCompletionTransitions() {
        if (!isEntryState)
            ReportFirst([](Transition& transition) {
                return !transition.IsEvaluateOnCompleteOnly() && !transition.HasNoConditions() &&
                       transition.EvaluateConditions();
            });
    }

    /// For a completed state.
    void EvaluateAllTransitions() { ReportFirst(&Transition::EvaluateConditions); }

    /// Set and cleared by the machine.
    Callback<Transition&> OnTransitionSatisfied;

protected:
    void ActivateTransitions() override { std::ranges::for_each(transitions, &Transition::Activate); }
    void DeactivateTransitions() override { std::ranges::for_each(transitions, &Transition::Deactivate); }

private:
    template <class IsSatisfied>
    void ReportFirst(IsSatisfied isSatisfied) {
        if (const auto found = std::ranges::find_if(transitions, isSatisfied); found != transitions.end())
            OnTransitionSatisfied(*found);
    }

    std::vector<Transition> transitions;
};

}
