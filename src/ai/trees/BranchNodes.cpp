/*
 * Registers the branch nodes with the editor menu and gives the repeat node its conditions. The
 * two abstract-style bases are described without a menu entry.
 */
#include "ai/trees/BranchNodes.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(CompositeNode) {}

ENGINE_DESCRIBE(ParallelNode) {
    OfferNode(type, "Composites/Parallel");
}

ENGINE_DESCRIBE(SelectorNode) {
    OfferNode(type, "Composites/Selector");
}

ENGINE_DESCRIBE(SequenceNode) {
    OfferNode(type, "Composites/Sequence");
}

ENGINE_DESCRIBE(DecoratorNode) {}

ENGINE_DESCRIBE(ForceFailureNode) {
    OfferNode(type, "Decorators/Force Failure");
}

ENGINE_DESCRIBE(ForceSuccessNode) {
    OfferNode(type, "Decorators/Force Success");
}

ENGINE_DESCRIBE(InvertNode) {
    OfferNode(type, "Decorators/Invert");
}

ENGINE_DESCRIBE(RepeatNode) {
    OfferNode(type, "Decorators/Repeat");
    type.Annotate(RawDisplayInGraphInspector());
    ENGINE_FIELD(repeatConditions);
}

void RepeatNode::OnInitialize() {
    // Needs the agent, which AIBTNode::Initialize stores before it calls this.
    repeatConditions.SetDependencies(agent, &agent->BlackboardCollection());
    Bind(executionsCount);
}

void RepeatNode::OnStart() {
    // The conditions become active before the base starts the repeating, and OnEnd deactivates
    // them again.
    repeatConditions.Activate();
    Base::OnStart();
}

}
