/*
 * Runs a behaviour tree as a state, and completes the state once a pass returns anything but
 * Running.
 */
#include "ai/trees/TreeRunners.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(BehaviourTreeState) {
    OfferNode(type, "Behavior Tree", "Behaviour Tree", "Tree");
}

void BehaviourTreeState::FrameUpdate() {
    if (ActiveTree().Update() != BTNodeState::Running)
        Complete();
}

void BehaviourTreeState::OnDestroyed() {
    if (curExternalBehaviourTree) {
        Engine::Log::Info(fmt::format("Destroying {}", Engine::Identify(curExternalBehaviourTree.Get())));
        // The nodes are told before their asset is destroyed, since they are reached through it.
        // This is the agent's copy, so the asset that was named remains.
        curExternalBehaviourTree->Tree().OnDestroyed();
        Engine::Destroy(curExternalBehaviourTree);
    }
    InternalBehaviourTree().OnDestroyed();
}

ENGINE_DESCRIBE(SubBehaviourTreeTaskNode) {
    OfferNode(type, "Tasks/General/Sub-Behaviour Tree");
}

}
