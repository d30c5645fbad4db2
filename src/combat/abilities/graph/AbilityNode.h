// The bases of the nodes of ability graphs, and their roots.
#pragma once

#include "core/graph/nodes/BTComposites.h"
#include "core/graph/references/BlackboardGetters.h"

namespace PavroKit::CharacterControls {

class Ability;
class CharacterAbilities;

/// A node of an ability's graph, which works for that ability's actor.
class AbilityNode : public BTNode {
    ENGINE_TYPE(AbilityNode, BTNode);

public:
    /// Again for every new host of the ability.
    void Initialize(Ability& owner);
    /// Once all nodes of the ability are initialized.
    void LateInitialize() { OnLateInitialize(); }
    void SetTriggerBlackboard(SecondaryBlackboard* blackboard, bool setOnChildren);

protected:
    /// A kind with getters or setters lists them here, in a call of `Bind`.
    virtual void BindReferences() {}
    virtual void OnTriggerBlackboardSet() { BindReferences(); }
    virtual void OnLateInitialize() {}
    /// Readies a copy for a trigger's branch; by default as if it were initialized. A kind that shares something with
    /// its original takes it here instead.
    virtual void InitializeCopy([[maybe_unused]] const AbilityNode& original) { OnInitialize(); }

    /// Points getters and setters at the ability's blackboards, and at the trigger's.
    void Bind(auto&... references) {
        (references.Initialize(Blackboards()), ...);
        (references.SetSecondaryBlackboard(triggerBlackboard), ...);
    }
    const BlackboardCollection* Blackboards() const;

    template <class T>
    Ref<T> FindOnActor() const {
        return actor ? actor->GetCachedComponent<T>() : nullptr;
    }

    /// Reports a mistake in how the node is set up.
    void ReportError(std::string_view message) const;
    /// The `CloneContent` of the kinds that have no place in a trigger's branch.
    std::shared_ptr<BTNode> RefuseToBeCopied() const;

    Ability* ability = nullptr;
    Ref<CharacterAbilities> characterAbilities;
    Ref<PavroActor> actor;
    SecondaryBlackboard* triggerBlackboard = nullptr;

private:
    void OnCloned(const BTNode& original) final;
    void WorkFor(Ability& owner);
};

/// A leaf, which does one piece of work. An instant task succeeds in its first tick. A held one applies an effect in
/// `OnStart`, runs until it is reset, and undoes the effect in `OnEnd`.
class AbilityTaskNode : public AbilityNode {
    ENGINE_TYPE(AbilityTaskNode, AbilityNode);

public:
    bool HasInputPort() const override { return true; }
    bool HasOutputPort() const override { return false; }
    bool MultiInputs() const override { return false; }
    bool MultiOutputs() const override { return false; }

protected:
    BTNodeState OnUpdate() override { return BTNodeState::Success; }
};

class AbilityRootNode : public BTRoot<AbilityNode> {
    ENGINE_TYPE(AbilityRootNode, BTRoot<AbilityNode>);

    std::shared_ptr<BTNode> CloneContent() override { return RefuseToBeCopied(); }
};

/// Runs when the ability is performed.
class ActiveAbilityNode final : public AbilityRootNode {
    ENGINE_TYPE(ActiveAbilityNode, AbilityRootNode);
};

/// Runs from the moment the ability is equipped. It may hold several children, but runs only the first.
class PassiveAbilityNode final : public AbilityRootNode {
    ENGINE_TYPE(PassiveAbilityNode, AbilityRootNode);

public:
    bool MultiOutputs() const override { return true; }
};

/// The top of a nested tree.
class RootNode final : public AbilityRootNode {
    ENGINE_TYPE(RootNode, AbilityRootNode);
};

}
