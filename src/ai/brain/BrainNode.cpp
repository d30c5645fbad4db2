/*
 * Logs a node's first missing dependency against its agent, then stays silent, so a check that
 * fails on each frame does not flood the log.
 */
#include "ai/brain/BrainNode.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit::AI3 {

void BrainNode::ReportMissing(std::string_view description) {
    if (std::exchange(hasReportedMissing, true))
        return;
    // This base is no graph node itself, so the cast goes across to the other base of the concrete
    // node. It throws if there is none.
    const Engine::Type& kind = dynamic_cast<const GraphNode&>(*this).GetType();
    PavroDebugger::Log("Brain", fmt::format("{} has no {}.", kind.ShortName(), description), LogType::Error,
                       agent.Get());
}

}
