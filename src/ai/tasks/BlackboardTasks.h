// The tasks that write blackboard properties. A write raises no change event; only the signalling task does.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "combat/conditions/BlackboardDynamicPointGetter.h"
#include "core/graph/references/BlackboardSetters.h"

namespace PavroKit::AI3 {

// Reads `setTo` at each start, so a repeated run writes whatever the source holds by then.
class BoolSetTask final : public InstantTask {
    ENGINE_TYPE(BoolSetTask, InstantTask);

    void OnInitialize() override { Bind(boolProperty, setTo); }
    void OnStart() override { boolProperty.SetValue(setTo.Value()); }

    BlackboardBoolSetter boolProperty;
    BlackboardBoolGetter setTo;
};

/// Ends by writing the opposite, whatever the property held before.
class BoolSetRunningTask final : public HeldTask {
    ENGINE_TYPE(BoolSetRunningTask, HeldTask);

    void OnInitialize() override { Bind(boolProperty, setTo); }
    void OnStart() override { boolProperty.SetValue(setTo.Value()); }
    // `setTo` is read again here, so the value written is the opposite of what it holds at the end
    // of the run. With a constant true, the property becomes true at the start and false at the
    // end.
    void OnEnd() override { boolProperty.SetValue(!setTo.Value()); }

    BlackboardBoolSetter boolProperty;
    BlackboardBoolGetter setTo;
};

class SignalBoolValueChangeTask final : public InstantTask {
    ENGINE_TYPE(SignalBoolValueChangeTask, InstantTask);

    void OnInitialize() override;
    void OnStart() override;

    // A getter is enough, because the task announces the property without writing it.
    BlackboardBoolGetter boolProperty;
};

class FloatAddOrSubtractTask final : public InstantTask {
    ENGINE_TYPE(FloatAddOrSubtractTask, InstantTask);

    void OnInitialize() override { Bind(targetFloat, valueToAdd); }
    // There is no separate subtraction: a negative `valueToAdd` does it, as 5 plus -2 gives 3.
    void OnStart() override { targetFloat.SetValue(targetFloat.Value() + valueToAdd.Value()); }

    // Serves as source and destination, since this setter can also be read.
    BlackboardFloatSetter targetFloat;
    BlackboardDynamicFloatGetter valueToAdd;
};

class FloatSetTask final : public InstantTask {
    ENGINE_TYPE(FloatSetTask, InstantTask);

    void OnInitialize() override { Bind(targetFloat, setTo); }
    void OnStart() override { targetFloat.SetValue(setTo.Value()); }

    BlackboardFloatSetter targetFloat;
    BlackboardDynamicFloatGetter setTo;
};

class IntAddOrSubtractTask final : public InstantTask {
    ENGINE_TYPE(IntAddOrSubtractTask, InstantTask);

    void OnInitialize() override { Bind(targetInt, valueToAdd); }
    // The sum is formed in double, so it cannot overflow int before the conversion. For example,
    // 2147483647 plus 1 reaches `Math::ToInt` as 2147483648.0, and that function settles what is
    // stored.
    void OnStart() override { targetInt.SetValue(Math::ToInt(double(targetInt.Value()) + valueToAdd.Value())); }

    BlackboardIntSetter targetInt;
    BlackboardDynamicIntGetter valueToAdd;
};

class IntSetTask final : public InstantTask {
    ENGINE_TYPE(IntSetTask, InstantTask);

    void OnInitialize() override { Bind(targetInt, setTo); }
    // Needs no detour through double, because nothing is added.
    void OnStart() override { targetInt.SetValue(setTo.Value()); }

    BlackboardIntSetter targetInt;
    BlackboardDynamicIntGetter setTo;
};

class Vector3OffsetTask final : public InstantTask {
    ENGINE_TYPE(Vector3OffsetTask, InstantTask);

    void OnInitialize() override { Bind(vector3Property, offset, resultProperty); }
    // Adds by component: (1, 2, 3) with an offset of (0, 2, 0) stores (1, 4, 3). If the result
    // goes back into the source property, each run moves it further.
    void OnStart() override { resultProperty.SetValue(vector3Property.Value() + offset.Value()); }

    BlackboardVector3Getter vector3Property;
    BlackboardVector3Getter offset;
    BlackboardVector3Setter resultProperty;
};

class Vector3SetTask final : public InstantTask {
    ENGINE_TYPE(Vector3SetTask, InstantTask);

    void OnInitialize() override { Bind(vector3Property, setTo); }
    void OnStart() override { vector3Property.SetValue(setTo.Value()); }

    BlackboardVector3Setter vector3Property;
    // Takes a point getter, unlike the offset task, whose inputs are plain vector getters.
    BlackboardDynamicPointGetter setTo;
};

}
