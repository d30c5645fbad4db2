/*
 * Ties graph nodes to the ability they work for. A node gets its owner either from `Initialize`
 * or, as a copy, from its original; both ways lead through `WorkFor`, which sets the owner's data
 * and binds the blackboard references before the kind's own hook runs. Setting a trigger's
 * blackboard later binds them again by default.
 */
#include "combat/abilities/graph/AbilityNode.h"

#include "combat/abilities/Ability.h"
#include "core/logging/PavroDebugger.h"
#include "core/utilities/Annotations.h"

namespace PavroKit::CharacterControls {

namespace {

void DescribeRoot(auto& type, std::string_view title) {
    type.Annotate(GraphNodeName(title));
    type.Annotate(RemoveFromSearchMenu());
}

}

ENGINE_DESCRIBE(AbilityNode) {}

void AbilityNode::Initialize(Ability& owner) {
    WorkFor(owner);
    OnInitialize();
}

void AbilityNode::OnCloned(const BTNode& original) {
    const auto& source = static_cast<const AbilityNode&>(original);
    // A copy of a node that has no owner yet stays unbound as well, until `Initialize` is called
    // on it.
    if (!source.ability)
        return;
    // Taken over before `WorkFor`, since the binding there passes this pointer on to the getters
    // and setters.
    triggerBlackboard = source.triggerBlackboard;
    WorkFor(*source.ability);
    InitializeCopy(source);
}

void AbilityNode::WorkFor(Ability& owner) {
    ability = &owner;
    characterAbilities = owner.CharacterAbilities();
    actor = owner.Actor();
    // Has to come last: `Bind` asks for the blackboards through `ability`, and would get null
    // without it.
    BindReferences();
}

void AbilityNode::SetTriggerBlackboard(SecondaryBlackboard* blackboard, bool setOnChildren) {
    triggerBlackboard = blackboard;
    if (setOnChildren)
        for (const auto& child : children)
            if (auto* node = Engine::Cast<AbilityNode>(child.get()))
                node->SetTriggerBlackboard(blackboard, true);
    // Runs even when the blackboard is null, so references drop the previous one.
    OnTriggerBlackboardSet();
}

const BlackboardCollection* AbilityNode::Blackboards() const {
    // Null until the node has an owner.
    return ability ? ability->BlackboardCollection() : nullptr;
}

void AbilityNode::ReportError(std::string_view message) const {
    const auto* title = GetType().FindAnnotation<GraphNodeName>();
    PavroDebugger::Log(title ? title->Name : GetType().ShortName(), message, LogType::Error, ability);
}

std::shared_ptr<BTNode> AbilityNode::RefuseToBeCopied() const {
    ReportError("Copying is not implemented for this kind of node, so a trigger's branch can't hold it.");
    return nullptr;
}

ENGINE_DESCRIBE(AbilityTaskNode) {}
ENGINE_DESCRIBE(AbilityRootNode) {}

ENGINE_DESCRIBE(ActiveAbilityNode) {
    DescribeRoot(type, "Active");
}

ENGINE_DESCRIBE(PassiveAbilityNode) {
    DescribeRoot(type, "Passive");
}

ENGINE_DESCRIBE(RootNode) {
    DescribeRoot(type, "Root");
}

}
