/*
 * Holds run-time numbers under the names of stats and passes each change to the save system when
 * saving is on, to an optional output and to listeners. A loaded value takes the same path through
 * SetCurrentValue. GetTemporaryStatData is the lookup behind both the set-up check in Initialize
 * and the amount of a ValueManipulatorTempStat.
 */
#include "combat/stats/TemporaryStatsContainer.h"

#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(TemporaryStatData) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(statAsset);
    ENGINE_FIELD(output);
    ENGINE_FIELD(currentValue);
    ENGINE_FIELD(onValueChanged);
}

void TemporaryStatData::Initialize(bool enableSaveAndLoad, std::string_view saveKeyPrefix) {
    saveKey.reset();
    if (!enableSaveAndLoad)
        return;

    // The stat must not be null here; the container's check skips entries without one.
    saveKey = std::string(saveKeyPrefix) + Stat()->ID();
    SetCurrentValue(PavroSaveSystem::LoadFloat(*saveKey, 0));
}

void TemporaryStatData::SetCurrentValue(float value) {
    currentValue = value;
    if (saveKey)
        PavroSaveSystem::SaveFloat(*saveKey, value);
    if (output)
        output->Set(value);
    // Raised last, so listeners find the new value already stored, saved and in the output.
    // Setting an equal value raises it too.
    onValueChanged.Raise(value);
}

ENGINE_DESCRIBE(TemporaryStatsContainer) {
    ENGINE_FIELD(enableSaveAndLoad);
    ENGINE_FIELD(temporaryStats);
}

void TemporaryStatsContainer::Initialize() {
    for (TemporaryStatData& data : temporaryStats) {
        // In a list of A, B, A the lookup for the third entry finds the first, so the third is
        // reported and skipped. An entry without a stat fails as well, because the lookup then
        // gives null.
        if (GetTemporaryStatData(data.Stat()) != &data) {
            PavroDebugger::Log("Temporary Stats Container", "Every temporary stat needs a stat of its own.",
                               LogType::Error, data.Stat().Get());
            continue;
        }

        // Without a key prefix, all containers that save a stat share one key.
        if (enableSaveAndLoad)
            Engine::Log::Error("DO THIS");
        data.Initialize(enableSaveAndLoad, "");
    }
}

TemporaryStatData* TemporaryStatsContainer::GetTemporaryStatData(const Ref<Stat>& stat) {
    const auto found = std::ranges::find(temporaryStats, stat, &TemporaryStatData::Stat);
    return stat && found != temporaryStats.end() ? &*found : nullptr;
}

ENGINE_DESCRIBE(ValueManipulatorTempStat) {
    ENGINE_FIELD(operation);
    ENGINE_FIELD(tempStat);
    ENGINE_FIELD(isExtra);
}

float ValueManipulatorTempStat::Value(ITemporaryStatsContainerProvider& provider) const {
    const TemporaryStatData* data = provider.TemporaryStatsContainer().GetTemporaryStatData(tempStat);
    return data ? data->CurrentValue() : 0;
}

}
