/*
 * Describes the fields and node paths of the tasks that set, add to or signal blackboard
 * properties, grouped by value type. Most of the behaviour is inline in the class definitions, and
 * only the signalling task has its bodies here. That task caches its property at initialization
 * and makes it announce a change at each start.
 */
#include "ai/tasks/BlackboardTasks.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(BoolSetTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Bool/Bool Set");
    ENGINE_FIELD(boolProperty);
    ENGINE_FIELD(setTo);
}

ENGINE_DESCRIBE(BoolSetRunningTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Bool/Bool Set (Running)");
    ENGINE_FIELD(boolProperty);
    ENGINE_FIELD(setTo);
}

ENGINE_DESCRIBE(SignalBoolValueChangeTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Bool/Signal Bool Value Change");
    ENGINE_FIELD(boolProperty);
}

void SignalBoolValueChangeTask::OnInitialize() {
    Bind(boolProperty);
    // Has to come after `Bind` and before the first start, which takes the property from
    // `Property()`.
    boolProperty.CacheProperty();
}

void SignalBoolValueChangeTask::OnStart() {
    // Without a property the task does nothing. The value itself is left as it is.
    if (const ExposableProperty* property = boolProperty.Property())
        property->SignalValueChange();
}

ENGINE_DESCRIBE(FloatAddOrSubtractTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Float/Float Add Or Subtract");
    ENGINE_FIELD(targetFloat);
    ENGINE_FIELD(valueToAdd);
}

ENGINE_DESCRIBE(FloatSetTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Float/Float Set");
    ENGINE_FIELD(targetFloat);
    ENGINE_FIELD(setTo);
}

ENGINE_DESCRIBE(IntAddOrSubtractTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Int/Int Add Or Subtract", {}, "Int Add");
    ENGINE_FIELD(targetInt);
    ENGINE_FIELD(valueToAdd);
}

ENGINE_DESCRIBE(IntSetTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Int/Int Set");
    ENGINE_FIELD(targetInt);
    ENGINE_FIELD(setTo);
}

ENGINE_DESCRIBE(Vector3OffsetTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Vector3/Vector3 Offset");
    ENGINE_FIELD(vector3Property);
    ENGINE_FIELD(offset);
    // Kept apart from the source, which stays unchanged unless both fields name the same property.
    ENGINE_FIELD(resultProperty);
}

ENGINE_DESCRIBE(Vector3SetTask) {
    OfferNode(type, "Tasks/Blackboard Manipulation/Vector3/Vector3 Set");
    ENGINE_FIELD(vector3Property);
    ENGINE_FIELD(setTo);
}

}
