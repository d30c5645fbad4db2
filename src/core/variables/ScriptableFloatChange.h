/*
 * Pairs a float with an amount, so that prices and rewards can be stored as data and applied with
 * one call. The plain change holds a fixed amount; the equation works its amount out from a second
 * float and hands the rest to a temporary plain change. Both use their floats unchecked, so these
 * must be set before any call that reads or changes them.
 */
#pragma once

#include "core/formulas/FormulasContainer.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit {

/// An amount for one float: a price, a reward, the worth of a piece of loot.
class ScriptableFloatChange {
    ENGINE_RECORD(ScriptableFloatChange);

public:
    ScriptableFloatChange() = default;
    ScriptableFloatChange(Ref<ScriptableFloat> scriptableFloat, float changeAmount)
        : scriptableFloat(std::move(scriptableFloat)), changeAmount(changeAmount) {}

    const Ref<ScriptableFloat>& Float() const { return scriptableFloat; }
    void SetFloat(Ref<ScriptableFloat> target) { scriptableFloat = std::move(target); }
    float ChangeAmount() const { return changeAmount; }
    void SetChangeAmount(float amount) { changeAmount = amount; }

    void Add(bool hidden = false) const { scriptableFloat->Add(changeAmount, hidden); }
    /// Does nothing when the float refuses; ask `IsAffordable` first.
    void Deduct(bool hidden = false) const { scriptableFloat->Deduct(changeAmount, hidden); }
    // Here the amount is the new value itself, not a difference.
    void Set(bool hidden = false) const { scriptableFloat->Set(changeAmount, hidden); }
    // The sign is ignored: -50 and 50 both need 50 to be held, even by a float that may go below
    // 0.
    bool IsAffordable() const { return scriptableFloat->Value() >= std::abs(changeAmount); }

private:
    Ref<ScriptableFloat> scriptableFloat;
    float changeAmount = 0;
};

/// The same, with the amount worked out from another float.
class ScriptableFloatChangeEquation {
    ENGINE_RECORD(ScriptableFloatChangeEquation);

public:
    const Ref<ScriptableFloat>& Float() const { return scriptableFloat; }
    void SetFloat(Ref<ScriptableFloat> target) { scriptableFloat = std::move(target); }
    float GetChangeAmount() const { return GetChangeAmount(equationInput->Value()); }
    float GetChangeAmount(float input) const { return changeAmount.Evaluate(input); }

    void Add(bool hidden = false) const { Now().Add(hidden); }
    void Deduct(bool hidden = false) const { Now().Deduct(hidden); }
    bool IsAffordable() const { return Now().IsAffordable(); }

private:
    // Evaluated afresh on each call, so the price can differ between IsAffordable and Deduct if
    // the input changes in between.
    ScriptableFloatChange Now() const { return {scriptableFloat, GetChangeAmount()}; }

    Ref<ScriptableFloat> scriptableFloat;
    Ref<ScriptableFloat> equationInput;
    FormulasContainer changeAmount;
};

struct ScriptableFloatChangeGroup {
    ENGINE_RECORD(ScriptableFloatChangeGroup);

    std::vector<ScriptableFloatChange> group;
};

}
