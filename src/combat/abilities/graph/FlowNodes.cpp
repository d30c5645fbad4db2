#include "combat/abilities/graph/FlowNodes.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(AbilityCompositeNode) {}

ENGINE_DESCRIBE(ParallelNode) {
    ListNode(type, "Composites/Parallel");
}

ENGINE_DESCRIBE(AbilitySelectorNode) {
    ListNode(type, "Composites/Selector");
}

ENGINE_DESCRIBE(AbilitySequenceNode) {
    ListNode(type, "Composites/Sequence");
}

ENGINE_DESCRIBE(AbilityComboNode) {
    ListNode(type, "Composites/Special/Combo");
    ENGINE_FIELD(maxInterval);
}

void AbilityComboNode::OnStart() {
    const bool goesOn = Time::Now() < lastEndTime + maxInterval && targetChildIndex + 1 < children.size();
    targetChildIndex = goesOn ? targetChildIndex + 1 : 0;
}

BTNodeState AbilityComboNode::OnUpdate() {
    BTNode* child = children.empty() ? nullptr : children[targetChildIndex].get();
    return child ? child->Update() : BTNodeState::Success;
}

ENGINE_DESCRIBE(AbilityDecoratorNode) {}

ENGINE_DESCRIBE(AbilityForceFailureNode) {
    ListNode(type, "Decorators/Force Failure");
}

ENGINE_DESCRIBE(AbilityForceSuccessNode) {
    ListNode(type, "Decorators/Force Success");
}

ENGINE_DESCRIBE(AbilityInvertNode) {
    ListNode(type, "Decorators/Invert");
}

ENGINE_DESCRIBE(AbilityRepeatNode) {
    ListNode(type, "Decorators/Repeat");
}

}
