/*
 * Connects saved floats through their change events. A tie forwards changes from one float to
 * another, and the calculator sums formula results into an output each time a contributing float
 * changes.
 */
#include "core/actors/ScriptableFloatModules.h"

#include "core/logging/PavroDebugger.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit {

ENGINE_DESCRIBE(TieScriptableFloatsModule) {
    type.Menu("Scriptable Floats/Tie Scriptable Floats");
    ENGINE_FIELD(main);
    ENGINE_FIELD(follower);
    ENGINE_FIELD(followType);
}

// Only adds listeners and copies no value itself. If main reports an addition of 5 and a deduction
// of 2, TrackAddition forwards just the 5, TrackSubtraction just the 2, and
// TrackAdditionAndSubtraction both.
void TieScriptableFloatsModule::OnInitialize() {
    if (!main || !follower || main == follower) {
        PavroDebugger::Log("Tie Scriptable Floats", "A tie needs two different floats.", LogType::Error, actor.Get());
        return;
    }

    using enum FollowType;
    if (followType == FullyMimic)
        main->OnValueChange().Add(this, [this](float value) { follower->Set(value); });
    if (followType == TrackAddition || followType == TrackAdditionAndSubtraction)
        main->OnValueAdd().Add(this, [this](float amount) { follower->Add(amount); });
    if (followType == TrackSubtraction || followType == TrackAdditionAndSubtraction)
        main->OnValueDeduct().Add(this, [this](float amount) { follower->Deduct(amount); });
}

ENGINE_DESCRIBE(CombatPowerCalculatorModule::Contributer) {
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(formula);
}

ENGINE_DESCRIBE(CombatPowerCalculatorModule) {
    type.Menu("Stats/Combat Power Calculator");
    ENGINE_FIELD(output);
    ENGINE_FIELD(contributers);
}

void CombatPowerCalculatorModule::OnInitialize() {
    // Dropping entries without a float lets the later loops use the pointer unchecked. An output
    // that fed itself would set off another recalculation whenever it was set.
    const auto dropped = std::erase_if(contributers, [this](const Contributer& contributer) {
        return !contributer.scriptableFloat || contributer.scriptableFloat == output;
    });
    if (dropped > 0 || !output)
        PavroDebugger::Log("Combat Power Calculator", "The output and each contributer need a float of their own.",
                           LogType::Error, actor.Get());
}

// Recalculates first, since changes made while disabled were not heard.
void CombatPowerCalculatorModule::OnEnabled() {
    Recalculate();
    for (const Contributer& contributer : contributers)
        contributer.scriptableFloat->OnValueChange().Add(this, &CombatPowerCalculatorModule::Recalculate);
}

void CombatPowerCalculatorModule::OnDisabled() {
    for (const Contributer& contributer : contributers)
        contributer.scriptableFloat->OnValueChange().Remove(this);
}

// Sums from scratch, so no error builds up: results of 10 and 2.5 set the output to 12.5, and no
// contributers set it to 0.
void CombatPowerCalculatorModule::Recalculate() {
    float sum = 0;
    for (const Contributer& contributer : contributers)
        sum += contributer.formula.Evaluate(contributer.scriptableFloat->Value());
    if (output)
        output->Set(sum);
}

}
