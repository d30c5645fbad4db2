// The composites and decorators of an agent's trees. Their rules are those of core/graph/nodes.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "core/graph/conditions/BlackboardCondition.h"
#include "core/graph/nodes/BTDecorators.h"

namespace PavroKit::AI3 {

// The template argument of the three composites below, and so the place for what they should share
// on top of AIBTNode.
class CompositeNode : public BTComposite<AIBTNode> {
    ENGINE_TYPE(CompositeNode, BTComposite<AIBTNode>);
};

// Gives a HeldTask company: such a task keeps returning Running, so it needs siblings that run
// beside it.
class ParallelNode final : public BTParallel<CompositeNode> {
    ENGINE_TYPE(ParallelNode, BTParallel<CompositeNode>);
};

class SelectorNode final : public BTSelector<CompositeNode> {
    ENGINE_TYPE(SelectorNode, BTSelector<CompositeNode>);
};

class SequenceNode final : public BTSequence<CompositeNode> {
    ENGINE_TYPE(SequenceNode, BTSequence<CompositeNode>);
};

// Plays the same part for the decorators as CompositeNode does for the composites.
class DecoratorNode : public BTDecorator<AIBTNode> {
    ENGINE_TYPE(DecoratorNode, BTDecorator<AIBTNode>);
};

class ForceFailureNode final : public BTForceFailure<DecoratorNode> {
    ENGINE_TYPE(ForceFailureNode, BTForceFailure<DecoratorNode>);
};

class ForceSuccessNode final : public BTForceSuccess<DecoratorNode> {
    ENGINE_TYPE(ForceSuccessNode, BTForceSuccess<DecoratorNode>);
};

class InvertNode final : public BTInvert<DecoratorNode> {
    ENGINE_TYPE(InvertNode, BTInvert<DecoratorNode>);
};

// The one branch node here with code of its own; the repeating itself comes from BTRepeat.
class RepeatNode final : public BTRepeat<DecoratorNode> {
    ENGINE_TYPE(RepeatNode, BTRepeat<DecoratorNode>);

    void OnInitialize() override;
    void OnStart() override;
    // Counterpart of the activation in OnStart. Both must stay paired, or the conditions would
    // remain active after the node ends.
    void OnEnd() override { repeatConditions.Deactivate(); }

    /// Active while the node runs, but they decide nothing.
    BlackboardConditionsGroup repeatConditions;
};

}
