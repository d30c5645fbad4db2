#pragma once

#include "core/Core.h"

namespace PavroKit {

/// The part of a `DynamicPool` that does not depend on its unit type: its settings, its reports, and what it does to
/// the scene objects of its units.
class PoolBase : public Engine::Tracked {
    ENGINE_RECORD(PoolBase);

public:
    bool IsInitialized() const { return isInitialized; }

    const Ref<SceneObject>& Holder() const { return poolHolder; }
    void SetHolder(Ref<SceneObject> holder) { poolHolder = std::move(holder); }

    /// The object that growth clones; it is never handed out.
    const Ref<SceneObject>& GetSampleUnit() const { return sampleUnit; }

protected:
    enum class Problem {
        AlreadyInitialized,
        NothingToInitialize,
        NotInitialized,
        NoUnitAvailable,
        TooFewUnitsAvailable,
        UnitNotTaken,
        OneOfUnitsNotTaken,
        UnitDestroyed,
    };

    void Report(Problem problem) const;

    /// How many more units a pool of `size` units may make.
    int RoomToGrow(std::size_t size) const;

    static void HandOut(SceneObject& unit, const Ref<SceneObject>& newParent, bool activateUnit, bool forceUnparent);
    void TakeBack(SceneObject& unit, bool reparent) const;

    Ref<SceneObject> poolHolder;
    bool flexibleSize = true;
    /// 0 for no limit.
    int sizeLimit = 0;
    bool deactivateUnitsInPool = true;

    bool isInitialized = false;
    Ref<SceneObject> sampleUnit;
};

}
