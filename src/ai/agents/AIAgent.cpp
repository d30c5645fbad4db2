/*
 * Keeps a private clone of a brain running for one actor. Assigning a brain clones it, points the
 * blackboard collection at the clone's blackboard and gives the clone to a single operator, which
 * later assignments reuse. The frame, late and physics updates reach that operator through one
 * guarded step, while play, pause, resume and stop turn into its play and stop flags. Without a
 * brain there is no operator, and these calls do nothing.
 */
#include "ai/agents/AIAgent.h"

#include "ai/brain/Brain.h"
#include "ai/brain/Operators.h"
#include "core/graph/blackboard/BlackboardUtilities.h"
#include "core/graph/blackboard/ExternalBlackboard.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(AIAgent) {
    ENGINE_FIELD(brain);
    ENGINE_FIELD(exposedBlackboard);
    ENGINE_FIELD(externalBlackboards);
    ENGINE_METHOD(PlayBrain);
    ENGINE_METHOD(StopBrain);
}

const Ref<AI3::Brain>& AIAgent::Brain() const {
    return Owner()->IsTemplate() ? brain : activeBrain;
}

void AIAgent::SetBrain(const Ref<AI3::Brain>& newBrain) {
    if (newBrain != brain)
        AssignBrain(newBrain);
}

void AIAgent::AssignBrain(const Ref<AI3::Brain>& newBrain) {
    if (!newBrain)
        return DropBrain();
    // The collection has no actor until its first setup, so the external blackboards are loaded
    // and added once, however many brains follow.
    if (!blackboardCollection.Actor())
        SetUpBlackboards();

    // The old states undo their effects while the collection still leads to their own blackboard.
    StopBrain();
    const Ref<AI3::Brain> oldBrain = std::exchange(activeBrain, newBrain->Clone());
    // Both blackboard links must be in place before the operator initializes the new states,
    // because their transitions and bound references are given the collection at that point.
    activeBrain->Blackboard().Initialize(&exposedBlackboard);
    blackboardCollection.SetInternalBlackboard(&activeBrain->Blackboard());

    if (brainOperator) {
        brainOperator->SwitchBrain(activeBrain);
    } else {
        brainOperator = std::make_shared<BrainOperator>(activeBrain, this);
        brainOperator->Initialize();
        // An agent that is already playing gets no further play event, so a first brain that
        // arrives late is started here.
        if (IsPlaying())
            PlayBrain();
    }
    // The old copy goes last: until the switch above, the layer operators still point at its state
    // machines.
    Engine::Destroy(oldBrain);
}

void AIAgent::DropBrain() {
    // The member is emptied before the states terminate, so a state that calls back into the agent
    // finds no operator to play. The internal blackboard stays attached until they are done.
    if (const auto dropped = std::exchange(brainOperator, nullptr))
        dropped->SwitchBrain(nullptr);
    blackboardCollection.SetInternalBlackboard(nullptr);
    Engine::Destroy(std::exchange(activeBrain, nullptr));
}

void AIAgent::SetUpBlackboards() {
    exposedBlackboard.Initialize();
    blackboardCollection.SetDependencies(this);
    for (const auto& reference : externalBlackboards) {
        if (const Ref<ExternalBlackboard> external = reference.Load())
            blackboardCollection.AddExternalBlackboard(external->Blackboard());
        else
            PavroDebugger::Log("AI Agent", "A listed external blackboard is missing.", LogType::Error, this);
    }
}

void AIAgent::PlayState(int layerIndex, std::string_view stateName) {
    if (brainOperator)
        brainOperator->PlayState(layerIndex, stateName);
}

void AIAgent::PlayBrain() {
    if (brainOperator)
        brainOperator->RaisePlayFlag();
}

void AIAgent::StopBrain() {
    if (brainOperator)
        brainOperator->RaiseStopFlag();
}

bool AIAgent::RefreshExposedProperties() {
    if (brain)
        return BlackboardUtilities::RefreshExposedProperties(brain->Blackboard(), exposedBlackboard);
    exposedBlackboard.RemoveAllProperties();
    return false;
}

void AIAgent::OnCreated() {
    Base::OnCreated();
    if (brain)
        AssignBrain(brain);
}

void AIAgent::OnStarted() {
    Base::OnStarted();
    if (playOnEnable)
        Play();
}

void AIAgent::FrameUpdate() {
    Base::FrameUpdate();
    Tick(&BrainOperator::FrameUpdate);
}

void AIAgent::LateFrameUpdate() {
    Base::LateFrameUpdate();
    Tick(&BrainOperator::LateFrameUpdate);
}

void AIAgent::PhysicsUpdate() {
    Base::PhysicsUpdate();
    Tick(&BrainOperator::PhysicsUpdate);
}

void AIAgent::Tick(void (BrainOperator::*step)()) {
    // A task may take the agent's brain away, so the operator is held until it returns.
    if (const auto running = brainOperator; running && IsPlaying())
        (*running.*step)();
}

void AIAgent::OnDestroyed() {
    Base::OnDestroyed();
    // Terminating states may still use the external blackboards, so the brain is dropped before
    // those are released.
    DropBrain();
    for (const auto& reference : externalBlackboards)
        reference.Release();
}

}
