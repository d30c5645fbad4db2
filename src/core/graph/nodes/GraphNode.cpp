/*
 * Describes the identity and placement that graph nodes share, and gives a node without a GUID a
 * new one.
 */
#include "core/graph/nodes/GraphNode.h"

#include "core/utilities/Guid.h"

namespace PavroKit {

ENGINE_DESCRIBE(GraphNode) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(guid);
    ENGINE_FIELD(position);
    ENGINE_FIELD(holdingObject);
}

const std::string& GraphNode::GUID() const {
    if (guid.empty())
        guid = NewGuid();
    return guid;
}

void GraphNode::ForgetIdentity() {
    name.clear();
    // Left empty, so the copy gets its own when `GUID()` is first called.
    guid.clear();
    position = {};
    holdingObject = nullptr;
}

}
