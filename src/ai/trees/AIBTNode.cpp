/*
 * Ties tree nodes to their agent and registers the node bases.
 */
#include "ai/trees/AIBTNode.h"

#include "core/utilities/Annotations.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(AIBTNode) {}

void AIBTNode::Initialize(const Ref<AIAgent>& owningAgent) {
    // Set first, because OnInitialize overrides already use the agent, as RepeatNode does.
    agent = owningAgent;
    OnInitialize();
}

ENGINE_DESCRIBE(RootNode) {
    type.Annotate(GraphNodeName("Root"));
    type.Annotate(RemoveFromSearchMenu());
}

ENGINE_DESCRIBE(TaskNode) {}
ENGINE_DESCRIBE(InstantTask) {}
ENGINE_DESCRIBE(HeldTask) {}

}
