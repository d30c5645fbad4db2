/*
 * Drives a brain at two levels: the brain operator passes each call to its layers in order, and a
 * state machine operator keeps one active state per machine. States report completion and
 * satisfied transitions through callbacks, which are attached on activation and removed on
 * leaving. Initialization must come before play. A layer that reaches its exit state cleans up,
 * reports completion and is restarted from its entry state.
 */
#include "ai/brain/Operators.h"

#include "ai/brain/Brain.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::AI3 {

void StateMachineOperator::OnInitialize() {
    for (const auto& state : stateMachine->States())
        state->Initialize(agent);
}

void StateMachineOperator::SwitchStateMachine(IStateMachine& machine) {
    CleanUp();
    AssignStateMachine(machine);
    Initialize();
}

void StateMachineOperator::FrameUpdate() {
    if (!activeState)
        return;
    // A state that has completed stays active and waits here, now with its completion transitions
    // considered too. The entry state works this way: it completes as soon as it is played, and
    // the next frame update picks the first real state.
    if (activeState->IsPlaying())
        activeState->EvaluateNonCompletionTransitions();
    else
        activeState->EvaluateAllTransitions();

    // The active state is read again because a transition above may have replaced it; the new
    // state then gets its first update in this same frame.
    if (IsStatePlaying())
        activeState->FrameUpdate();
}

void StateMachineOperator::LateFrameUpdate() {
    if (IsStatePlaying())
        activeState->LateFrameUpdate();
}

void StateMachineOperator::PhysicsUpdate() {
    if (IsStatePlaying())
        activeState->PhysicsUpdate();
}

void StateMachineOperator::PlayState(std::string_view stateName) {
    const auto& states = stateMachine->States();
    // With duplicate names the first one listed wins. An unknown name leaves the active state as
    // it is.
    if (const auto found = std::ranges::find(states, stateName, &State::Name); found != states.end())
        TransitionToState(found->get());
}

void StateMachineOperator::TransitionToState(State* state) {
    // The old state is left even when the target turns out to be null, so the machine is idle
    // after that error.
    CleanUp();
    if (!state) {
        PavroDebugger::Log("State Machine Operator", "Transition directs toward a state that doesn't exist.",
                           LogType::Error, agent.Get());
        return;
    }
    // Activation comes before play because entry and exit states complete inside Play, and that
    // signal needs the callbacks and the active state in place.
    ActivateState(*state);
    state->Play();
}

void StateMachineOperator::ActivateState(State& state) {
    activeState = &state;
    state.OnStateComplete = {this, &StateMachineOperator::OnActiveStateComplete};
    state.OnTransitionSatisfied = {this, &StateMachineOperator::OnActiveStateTransitionSatisfied};
}

void StateMachineOperator::CleanUp() {
    // Clearing the active state and the callbacks before Terminate keeps a terminating state from
    // steering the machine, and makes a repeated call do nothing.
    State* left = std::exchange(activeState, nullptr);
    if (!left)
        return;
    left->OnStateComplete = nullptr;
    left->OnTransitionSatisfied = nullptr;
    if (left->IsPlaying())
        left->Terminate();
}

void StateMachineOperator::OnActiveStateComplete() {
    if (activeState != stateMachine->ExitState())
        return;
    // The exit state is left before completion is announced, because the listener may restart this
    // same machine at once.
    CleanUp();
    OnComplete(*this);
}

void StateMachineOperator::OnActiveStateTransitionSatisfied(StateTransition& transition) {
    TransitionToState(Engine::Cast<State>(transition.ToState()));
}

BrainOperator::BrainOperator(const Ref<Brain>& brain, Ref<AIAgent> agent) : agent(std::move(agent)) {
    if (brain)
        AssignBrain(brain);
}

template <auto step>
void BrainOperator::ForEachLayer() {
    // A task may switch brains, which changes the list and may drop the very operator that runs it.
    for (std::size_t i = 0; i < layerStateMachineOperators.size(); ++i) {
        const auto running = layerStateMachineOperators[i];
        (*running.*step)();
    }
}

void BrainOperator::AssignBrain(const Ref<Brain>& newBrain) {
    brain = newBrain;
    const auto& layers = brain->Layers();
    // Existing operators are reused by index. Going from three layers to two drops the third
    // operator; going from two to three leaves an empty slot, which is filled below.
    layerStateMachineOperators.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        auto& layerOperator = layerStateMachineOperators[i];
        if (layerOperator) {
            layerOperator->CleanUp();
            layerOperator->AssignStateMachine(layers[i]->StateMachine());
        } else {
            layerOperator = std::make_shared<StateMachineOperator>(layers[i]->StateMachine(), agent);
            layerOperator->OnComplete = {this, &BrainOperator::OnLayerStateMachineOperatorComplete};
        }
    }
}

void BrainOperator::SwitchBrain(const Ref<Brain>& newBrain) {
    if (newBrain == brain)
        return;
    // Stopping comes first, while the list still holds the operators of layers that the new brain
    // may not have. Their states would otherwise be dropped without being terminated.
    RaiseStopFlag();
    if (!newBrain) {
        brain = nullptr;
        return;
    }
    AssignBrain(newBrain);
    // The new states need their agent and conditions before the entry state is played.
    Initialize();
    RaisePlayFlag();
}

void BrainOperator::PlayState(int layerIndex, std::string_view stateName) {
    if (layerIndex >= 0 && layerIndex < std::ssize(layerStateMachineOperators))
        layerStateMachineOperators[layerIndex]->PlayState(stateName);
}

void BrainOperator::FrameUpdate() {
    ForEachLayer<&StateMachineOperator::FrameUpdate>();
}

void BrainOperator::LateFrameUpdate() {
    ForEachLayer<&StateMachineOperator::LateFrameUpdate>();
}

void BrainOperator::PhysicsUpdate() {
    ForEachLayer<&StateMachineOperator::PhysicsUpdate>();
}

void BrainOperator::OnInitialize() {
    ForEachLayer<&StateMachineOperator::Initialize>();
}

void BrainOperator::OnPlayFlagRaised() {
    ForEachLayer<&StateMachineOperator::RaisePlayFlag>();
}

void BrainOperator::OnStopFlagRaised() {
    ForEachLayer<&StateMachineOperator::RaiseStopFlag>();
}

}
