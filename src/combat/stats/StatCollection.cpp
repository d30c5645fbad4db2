/*
 * Keeps one stat's total and base value in step with the stat values and manipulators it holds.
 * Stat values, and manipulators that follow a variable, are listened to, and a change in one runs
 * CalculateTotalValue. That computes both numbers afresh, then writes the output asset and calls
 * back if the total has moved enough. Whatever leaves the collection must be unsubscribed first,
 * which the remove methods and Unload take care of.
 */
#include "combat/stats/StatCollection.h"

#include "core/variables/ScriptableFloat.h"

namespace PavroKit::RPG {

namespace {

constexpr float smallestAnnouncedChange = 0.0001f;

}

ENGINE_DESCRIBE(StatCollectionAccessories) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(stat);
    ENGINE_FIELD(output);
    ENGINE_FIELD(manipulators);
}

StatCollection::StatCollection(Ref<RPG::Stat> stat, const StatCollectionAccessories* accessories,
                               ChangeCallback onValueChanged)
    : stat(std::move(stat)), onValueChanged(std::move(onValueChanged)) {
    if (!accessories)
        return;

    outputSFRef = accessories->output;
    if (outputSFRef.HasReference())
        outputSF = outputSFRef.Load();
    // Added without recalculating, so the single calculation below announces one change at most.
    for (const std::shared_ptr<ValueManipulator>& manipulator : accessories->manipulators)
        AddManipulator(manipulator, false);
    CalculateTotalValue();
}

void StatCollection::AddStatValue(const std::shared_ptr<StatValue>& statValue) {
    if (!statValue || statValue->Stat() != stat || std::ranges::count(statValues, statValue) > 0)
        return;

    statValue->OnValueChange().Add(this, &StatCollection::CalculateTotalValue);
    statValues.push_back(statValue);
    CalculateTotalValue();
}

void StatCollection::RemoveStatValue(const std::shared_ptr<StatValue>& statValue) {
    const auto held = std::ranges::find(statValues, statValue);
    if (held == statValues.end())
        return;

    statValue->OnValueChange().Remove(this);
    statValues.erase(held);
    CalculateTotalValue();
}

void StatCollection::RemoveAllStatValues() {
    DropStatValues();
    CalculateTotalValue();
}

bool StatCollection::AddManipulator(const std::shared_ptr<ValueManipulator>& manipulator, bool recalculate) {
    if (!manipulator || std::ranges::count(manipulators, manipulator, &HeldManipulator::manipulator) > 0)
        return false;

    HeldManipulator& held = manipulators.emplace_back(manipulator);
    // Only a variable asset is listened to; a change to another kind shows up at the next
    // calculation.
    if (manipulator->value.MyType() == PavroAdvancedFloat::FloatType::VariableAsset)
        held.followedVariable = manipulator->value.ScriptableVariable();
    if (held.followedVariable)
        held.listener = held.followedVariable->OnValueChange().Add(this, &StatCollection::CalculateTotalValue);

    if (recalculate)
        CalculateTotalValue();
    return true;
}

void StatCollection::RemoveManipulator(const std::shared_ptr<ValueManipulator>& manipulator, bool recalculate) {
    const auto held = std::ranges::find(manipulators, manipulator, &HeldManipulator::manipulator);
    if (held == manipulators.end())
        return;

    held->StopFollowing();
    manipulators.erase(held);
    if (recalculate)
        CalculateTotalValue();
}

void StatCollection::CalculateTotalValue() {
    const float oldTotal = std::exchange(totalValue, Compute(true));
    baseValue = Compute(false);
    // Going from 10 to 10.00005 updates TotalValue but is neither written nor called back.
    if (std::abs(totalValue - oldTotal) < smallestAnnouncedChange)
        return;

    // Whoever hears of the change may take the stat's last value away.
    const auto keepAlive = weak_from_this().lock();
    // Written first, so that a listener reading the output asset finds the new total.
    WriteOutput();
    onValueChanged(*this);
}

void StatCollection::EnsureOutputWritten() {
    if (!hasWrittenOutput)
        WriteOutput();
}

void StatCollection::Unload() {
    // RemoveAllStatValues would recalculate here and could overwrite the output with a total that
    // lacks the values.
    DropStatValues();
    for (const HeldManipulator& held : manipulators)
        held.StopFollowing();
    manipulators.clear();

    outputSF = nullptr;
    outputSFRef.Release();
    onValueChanged = nullptr;
}

// Starts from the held values each time, so no rounding builds up over many changes. With a base
// value of 10, an extra value of 5 and an extra factor of 1.5, the total is 15 * 1.5 = 22.5 and
// the base value 10, which makes ExtraValue 12.5.
float StatCollection::Compute(bool withExtras) const {
    float sum = 0;
    for (const std::shared_ptr<StatValue>& statValue : statValues)
        if (withExtras || !statValue->IsExtra())
            sum += statValue->CurrentValue();

    Manipulation manipulation;
    for (const HeldManipulator& held : manipulators)
        if (withExtras || !held.manipulator->isExtra)
            manipulation.Include(*held.manipulator);
    return manipulation.Apply(sum);
}

void StatCollection::WriteOutput() {
    // Set even without an output asset, which leaves EnsureOutputWritten nothing to do.
    hasWrittenOutput = true;
    if (outputSF)
        outputSF->Set(totalValue);
}

void StatCollection::DropStatValues() {
    // The values are shared and may outlive this collection, so their events must not keep a
    // subscription to it.
    for (const std::shared_ptr<StatValue>& statValue : statValues)
        statValue->OnValueChange().Remove(this);
    statValues.clear();
}

void StatCollection::HeldManipulator::StopFollowing() const {
    // By id, because several manipulators may follow one variable.
    if (followedVariable)
        followedVariable->OnValueChange().Remove(listener);
}

}
