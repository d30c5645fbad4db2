// The composites and decorators of ability graphs. All but the combo follow the rules of core/graph/nodes.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"
#include "core/graph/nodes/BTDecorators.h"

namespace PavroKit::CharacterControls {

// The template argument of the three standard composites below, and the direct base of the combo,
// which writes its own update.
class AbilityCompositeNode : public BTComposite<AbilityNode> {
    ENGINE_TYPE(AbilityCompositeNode, BTComposite<AbilityNode>);
};

class ParallelNode final : public BTParallel<AbilityCompositeNode> {
    ENGINE_TYPE(ParallelNode, BTParallel<AbilityCompositeNode>);
};

class AbilitySelectorNode final : public BTSelector<AbilityCompositeNode> {
    ENGINE_TYPE(AbilitySelectorNode, BTSelector<AbilityCompositeNode>);
};

class AbilitySequenceNode final : public BTSequence<AbilityCompositeNode> {
    ENGINE_TYPE(AbilitySequenceNode, BTSequence<AbilityCompositeNode>);
};

/// Plays one child per run: the next one when the run follows hard on the last, else the first.
class AbilityComboNode final : public AbilityCompositeNode {
    ENGINE_TYPE(AbilityComboNode, AbilityCompositeNode);

    void OnStart() override;
    BTNodeState OnUpdate() override;
    // Stamped at the end of a run, so the time that a child takes does not use up maxInterval.
    void OnEnd() override { lastEndTime = Time::Now(); }

    // The gap between one run's end and the next start must be shorter than this to go on; an
    // equal gap starts over.
    float maxInterval = 0.15f;

    // Kept between runs, because OnStart steps on from it.
    std::size_t targetChildIndex = 0;
    // Far enough in the past that the first run never counts as a follow-up, which would skip
    // child 0.
    float lastEndTime = -99999;
};

// Plays the same part for the four decorators below.
class AbilityDecoratorNode : public BTDecorator<AbilityNode> {
    ENGINE_TYPE(AbilityDecoratorNode, BTDecorator<AbilityNode>);
};

class AbilityForceFailureNode final : public BTForceFailure<AbilityDecoratorNode> {
    ENGINE_TYPE(AbilityForceFailureNode, BTForceFailure<AbilityDecoratorNode>);
};

class AbilityForceSuccessNode final : public BTForceSuccess<AbilityDecoratorNode> {
    ENGINE_TYPE(AbilityForceSuccessNode, BTForceSuccess<AbilityDecoratorNode>);
};

class AbilityInvertNode final : public BTInvert<AbilityDecoratorNode> {
    ENGINE_TYPE(AbilityInvertNode, BTInvert<AbilityDecoratorNode>);
};

class AbilityRepeatNode final : public BTRepeat<AbilityDecoratorNode> {
    ENGINE_TYPE(AbilityRepeatNode, BTRepeat<AbilityDecoratorNode>);

    // The count is inherited rather than declared here; it is passed to Bind just as
    // TriggerAbilityNode does with its own.
    void BindReferences() override { Bind(executionsCount); }
};

}
