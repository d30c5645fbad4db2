/*
 * Hands the agent to a state and its transitions before the state runs its own setup, and
 * describes the state types to the engine.
 */
#include "ai/brain/State.h"

#include "core/utilities/Annotations.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(StateTransition) {}

void StateTransition::Initialize(const Ref<AIAgent>& agent) {
    conditionsGroup.SetDependencies(agent, &agent->BlackboardCollection());
}

ENGINE_DESCRIBE(State) {}

void State::Initialize(const Ref<AIAgent>& owningAgent) {
    // The agent is set first because OnInitialize may bind blackboard references, which goes
    // through it.
    agent = owningAgent;
    for (StateTransition& transition : Transitions())
        transition.Initialize(agent);
    OnInitialize();
}

ENGINE_DESCRIBE(ActionState) {}

ENGINE_DESCRIBE(MandatoryState) {
    // The mandatory states are left out of the search menu; each machine adds its own.
    type.Annotate(RemoveFromSearchMenu());
}

ENGINE_DESCRIBE(AnyState) {
    type.Annotate(RemoveFromSearchMenu());
}

ENGINE_DESCRIBE(EntryState) {
    type.Annotate(RemoveFromSearchMenu());
}

ENGINE_DESCRIBE(ExitState) {
    type.Annotate(RemoveFromSearchMenu());
}

}
