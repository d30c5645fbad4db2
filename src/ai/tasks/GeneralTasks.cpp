/*
 * Describes four small tasks to the engine, each offered as a node under its path, with its
 * editable fields; their behaviour sits inline in the header.
 */
#include "ai/tasks/GeneralTasks.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(ConditionTask) {
    OfferNode(type, "Tasks/Utilities/Condition");
    ENGINE_FIELD(conditions);
}

ENGINE_DESCRIBE(WaitTaskNode) {
    OfferNode(type, "Tasks/General/Wait");
    ENGINE_FIELD(waitDuration);
}

ENGINE_DESCRIBE(EmptyTaskNode) {
    OfferNode(type, "Tasks/General/Empty");
}

ENGINE_DESCRIBE(DebugTaskNode) {
    OfferNode(type, "Tasks/Debugging/Debug Log", {}, "Log");
    ENGINE_FIELD(debugMessage);
}

}
