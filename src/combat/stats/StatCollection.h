#pragma once

#include "combat/stats/Stat.h"
#include "combat/stats/ValueManipulator.h"

namespace PavroKit::RPG {

/// What one container gives every collection of one stat.
struct StatCollectionAccessories {
    ENGINE_RECORD(StatCollectionAccessories);

    std::string name;
    PavroAsset<Stat> stat;
    /// Receives the total. This is how the rest of the game reads a stat.
    PavroAsset<ScriptableFloat> output;
    std::vector<std::shared_ptr<ValueManipulator>> manipulators;
};

/// One stat inside one container: the sum of its values under its manipulators, kept up to date as any of them changes.
///
/// Factors pool by their distance from 1, so two of 1.5 make 2 and two of 0.5 make 0. What is added and subtracted
/// comes after them, unscaled.
class StatCollection final : public Engine::Tracked {
public:
    using ChangeCallback = Callback<StatCollection&>;

    StatCollection(Ref<RPG::Stat> stat, ChangeCallback onValueChanged)
        : StatCollection(std::move(stat), nullptr, std::move(onValueChanged)) {}
    StatCollection(Ref<RPG::Stat> stat, const StatCollectionAccessories* accessories, ChangeCallback onValueChanged);

    const Ref<RPG::Stat>& Stat() const { return stat; }
    const StatValueList& StatValues() const { return statValues; }
    float TotalValue() const { return totalValue; }
    float BaseValue() const { return baseValue; }
    float ExtraValue() const { return totalValue - baseValue; }

    /// Ignores a value of another stat, and one that it holds already.
    void AddStatValue(const std::shared_ptr<StatValue>& statValue);
    void RemoveStatValue(const std::shared_ptr<StatValue>& statValue);
    void RemoveAllStatValues();

    /// False for one that it holds already.
    bool AddManipulator(const std::shared_ptr<ValueManipulator>& manipulator, bool recalculate);
    void RemoveManipulator(const std::shared_ptr<ValueManipulator>& manipulator, bool recalculate);

    /// Writes the output and calls back when the total has moved noticeably.
    void CalculateTotalValue();
    /// A total that has been 0 from the start never moved, so the output may still hold that of an earlier scene.
    void EnsureOutputWritten();

    /// Lets go of everything for good. The output keeps the last total.
    void Unload();

private:
    struct HeldManipulator {
        std::shared_ptr<ValueManipulator> manipulator;
        Ref<ScriptableFloat> followedVariable;
        Engine::ListenerId listener = Engine::ListenerId::None;

        void StopFollowing() const;
    };

    float Compute(bool withExtras) const;
    void WriteOutput();
    void DropStatValues();

    Ref<RPG::Stat> stat;
    StatValueList statValues;
    std::vector<HeldManipulator> manipulators;
    float totalValue = 0;
    float baseValue = 0;

    PavroAsset<ScriptableFloat> outputSFRef;
    Ref<ScriptableFloat> outputSF;
    bool hasWrittenOutput = false;
    ChangeCallback onValueChanged;
};

}
