/*
 * Describes the flow nodes under their paths and gives the combo its own way of picking a child.
 * The other nodes take their update rules from the BT templates, so only descriptions stand here.
 * A combo run fixes its child in OnStart, updates that child in OnUpdate, and stamps its end time
 * in OnEnd for the next OnStart to compare with.
 */
#include "combat/abilities/graph/FlowNodes.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(AbilityCompositeNode) {}

ENGINE_DESCRIBE(ParallelNode) {
    OfferNode(type, "Composites/Parallel");
}

ENGINE_DESCRIBE(AbilitySelectorNode) {
    OfferNode(type, "Composites/Selector");
}

ENGINE_DESCRIBE(AbilitySequenceNode) {
    OfferNode(type, "Composites/Sequence");
}

ENGINE_DESCRIBE(AbilityComboNode) {
    OfferNode(type, "Composites/Special/Combo");
    ENGINE_FIELD(maxInterval);
}

void AbilityComboNode::OnStart() {
    // With maxInterval 0.15 and a last end at 10.0, a start at 10.1 goes from child 0 to child 1,
    // while a start at 10.2 goes back to child 0. Adding 1 to the index, rather than taking 1 from
    // the unsigned size, keeps an empty list from wrapping around.
    const bool goesOn = Time::Now() < lastEndTime + maxInterval && targetChildIndex + 1 < children.size();
    targetChildIndex = goesOn ? targetChildIndex + 1 : 0;
}

BTNodeState AbilityComboNode::OnUpdate() {
    BTNode* child = children.empty() ? nullptr : children[targetChildIndex].get();
    return child ? child->Update() : BTNodeState::Success;
}

ENGINE_DESCRIBE(AbilityDecoratorNode) {}

ENGINE_DESCRIBE(AbilityForceFailureNode) {
    OfferNode(type, "Decorators/Force Failure");
}

ENGINE_DESCRIBE(AbilityForceSuccessNode) {
    OfferNode(type, "Decorators/Force Success");
}

ENGINE_DESCRIBE(AbilityInvertNode) {
    OfferNode(type, "Decorators/Invert");
}

ENGINE_DESCRIBE(AbilityRepeatNode) {
    OfferNode(type, "Decorators/Repeat");
}

}
