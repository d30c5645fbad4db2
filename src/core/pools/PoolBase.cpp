#include "core/pools/PoolBase.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ENGINE_DESCRIBE(PoolBase) {
    ENGINE_FIELD(poolHolder);
    ENGINE_FIELD(flexibleSize);
    ENGINE_FIELD(sizeLimit);
    ENGINE_FIELD(deactivateUnitsInPool);
}

void PoolBase::Report(Problem problem) const {
    const auto log = [this](LogType logType, std::string_view message) {
        PavroDebugger::Log("Dynamic Pool", message, logType, poolHolder.Get());
    };
    constexpr std::string_view noUnits = "Th pool doesn't contain any available units.";

    switch (problem) {
    case Problem::AlreadyInitialized:
        return log(LogType::Info, "The pool is alreayd initialized, no need to do it again.");
    case Problem::NothingToInitialize:
        return log(LogType::Verbose,
                   "The pool is empty. Make sure there's at least one unit inside the pool before initializing it.");
    case Problem::NotInitialized: return log(LogType::Error, "Th pool isn't initialized, can't request a unit.");
    case Problem::NoUnitAvailable: return log(LogType::Info, noUnits);
    case Problem::TooFewUnitsAvailable: return log(LogType::Verbose, noUnits);
    case Problem::UnitNotTaken:
        return log(LogType::Verbose, "The unit you're trying to release is not in the taken units list.");
    case Problem::OneOfUnitsNotTaken:
        return log(LogType::Verbose, "On of the units you're trying to release is not in the taken units list.");
    case Problem::UnitDestroyed:
        return Engine::Log::Error("A game breaking error should've occured here, let Velmo know.", poolHolder.Get());
    }
}

int PoolBase::RoomToGrow(std::size_t size) const {
    if (!flexibleSize)
        return 0;
    return sizeLimit == 0 ? std::numeric_limits<int>::max() : std::max(sizeLimit, 0) - static_cast<int>(size);
}

void PoolBase::HandOut(SceneObject& unit, const Ref<SceneObject>& newParent, bool activateUnit, bool forceUnparent) {
    if (newParent || forceUnparent)
        unit.SetParent(newParent, Engine::Keep::LocalPlacement);
    if (activateUnit)
        unit.SetActive(true);
}

void PoolBase::TakeBack(SceneObject& unit, bool reparent) const {
    if (deactivateUnitsInPool)
        unit.SetActive(false);
    if (reparent)
        unit.SetParent(poolHolder, Engine::Keep::LocalPlacement);
}

}
