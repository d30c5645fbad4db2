#pragma once

#include "combat/stats/Stat.h"
#include "core/utilities/NumberRelation.h"

namespace PavroKit::RPG {

/// A plain run-time number under the name of a stat, such as the points left in a shield.
class TemporaryStatData {
    ENGINE_RECORD(TemporaryStatData);

public:
    /// With saving on, it loads and announces the saved value.
    void Initialize(bool enableSaveAndLoad, std::string_view saveKeyPrefix);

    Ref<RPG::Stat> Stat() const { return statAsset.Load(); }

    float CurrentValue() const { return currentValue; }
    void SetCurrentValue(float value);
    int CurrentValueInt() const { return Math::RoundToInt(currentValue); }
    void SetCurrentValueInt(int value) { SetCurrentValue(static_cast<float>(value)); }
    Event<float>& OnValueChanged() { return onValueChanged; }

private:
    std::string name;
    PavroAsset<RPG::Stat> statAsset;
    Ref<ScriptableFloat> output;
    float currentValue = 0;
    Event<float> onValueChanged;

    /// None while saving is off.
    std::optional<std::string> saveKey;
};

/// The temporary stats of one actor.
class TemporaryStatsContainer {
    ENGINE_RECORD(TemporaryStatsContainer);

public:
    void Initialize();

    std::span<TemporaryStatData> TemporaryStats() { return temporaryStats; }
    /// None when the stat is not listed. The datum lives as long as the actor.
    TemporaryStatData* GetTemporaryStatData(const Ref<Stat>& stat);

private:
    bool enableSaveAndLoad = false;
    std::vector<TemporaryStatData> temporaryStats;
};

/// How components find the temporary stats of their actor.
class ITemporaryStatsContainerProvider {
public:
    virtual ~ITemporaryStatsContainerProvider() = default;

    virtual RPG::TemporaryStatsContainer& TemporaryStatsContainer() = 0;
};

/// A change whose amount is a temporary stat.
struct ValueManipulatorTempStat {
    ENGINE_RECORD(ValueManipulatorTempStat);

    ValueManipulatorTempStat() = default;
    ValueManipulatorTempStat(NumberOperation operation, Ref<Stat> tempStat, bool isExtra)
        : operation(operation), tempStat(std::move(tempStat)), isExtra(isExtra) {}

    /// 0 when the provider lacks the stat.
    float Value(ITemporaryStatsContainerProvider& provider) const;

    NumberOperation operation = NumberOperation::Add;
    Ref<Stat> tempStat;
    bool isExtra = false;
};

}
