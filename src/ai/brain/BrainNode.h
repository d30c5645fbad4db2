#pragma once

#include "ai/agents/AIAgent.h"
#include "core/graph/nodes/GraphNode.h"

namespace PavroKit::AI3 {

class AssetTrail;

/// What the states and the tree nodes of a brain share: the agent that they work for.
class BrainNode {
public:
    /// Runs on the nodes of a fresh copy. One that names an external asset makes its own copy of that.
    virtual void Clone(const AssetTrail&) {}

protected:
    ~BrainNode() = default;

    /// Binds getters and setters to the agent's blackboards.
    template <class... References>
    void Bind(References&... references) {
        (references.Initialize(&agent->BlackboardCollection()), ...);
    }

    /// Whether `needed` is there. The node reports the first thing that it misses, once.
    bool Has(const auto& needed, std::string_view description) {
        if (!needed) [[unlikely]]
            ReportMissing(description);
        return static_cast<bool>(needed);
    }

    Vec3 AgentPosition() const { return agent->Owner()->Position(); }

    Ref<AIAgent> agent;

private:
    void ReportMissing(std::string_view description);

    bool hasReportedMissing = false;
};

}
