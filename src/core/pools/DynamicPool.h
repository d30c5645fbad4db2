#pragma once

#include "core/pools/PoolBase.h"

namespace PavroKit {

/// How a pool holds units of type `T` and reaches their scene objects.
template <class T>
struct PoolUnits {
    using Unit = Ref<T>;
    static constexpr bool arePlain = false;

    static bool IsUsable(const Unit& unit) { return unit && !unit->IsBeingDestroyed(); }

    static Ref<SceneObject> ObjectOf(const Unit& unit) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return unit;
        else
            return unit ? unit->Owner() : nullptr;
    }

    static Unit UnitOn(const Ref<SceneObject>& object) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return object;
        else
            return object->GetComponent<T>();
    }
};

template <class T>
struct PoolUnits<std::shared_ptr<T>> {
    using Unit = std::shared_ptr<T>;
    static constexpr bool arePlain = true;

    static bool IsUsable(const Unit& unit) { return unit != nullptr; }
    static Ref<SceneObject> ObjectOf(const Unit&) { return nullptr; }

    /// A new object of the same class, with its constructor's defaults.
    static Unit MakeAnother(const Unit& unit) {
        if constexpr (std::is_base_of_v<Engine::Described, T>)
            return std::static_pointer_cast<T>(unit->GetType().Create());
        else
            return std::make_shared<T>();
    }
};

/// Hands units out and takes them back, the longest rested first, and grows by cloning when it may.
///
/// `T` is `SceneObject`, a component class, or `std::shared_ptr<Class>` for plain objects. Content writes the fields,
/// or only the list of units. A unit that needs to find its way back holds a `Ref` to the pool, which tests as none
/// once the pool is gone, or has been moved elsewhere.
template <class T>
class DynamicPool : public PoolBase {
    ENGINE_RECORD_TEMPLATE(DynamicPool, PoolBase) {
        ENGINE_FIELD(pool);
        ENGINE_FIELD(OnNewUnitCreated);
        type.ShortForm("pool");
    }

    using Units = PoolUnits<T>;

public:
    using Unit = typename Units::Unit;

    /// Raised for each unit that growth makes.
    Event<const Unit&> OnNewUnitCreated;

    /// Configures a pool that is built in code. A `limit` of 0 is none.
    void Construct(std::vector<Unit> units, Ref<SceneObject> holder = nullptr, bool flexible = true, int limit = 0,
                   bool deactivateUnits = true);
    void AddUnit(Unit unit) { pool.push_back(std::move(unit)); }

    /// Needs at least one unit.
    void Initialize();
    /// Destroys the units and empties the pool.
    void Uninitialize(bool dontDestroyTakenUnits = false);

    /// None when the pool is exhausted. A unit that gets a new parent keeps its local placement.
    Unit RequestUnit(const Ref<SceneObject>& newParent = nullptr, bool activateUnit = true, bool forceUnparent = false);
    /// A pool that is short of units gives none if it cannot grow at all, and fewer if it can grow but not enough.
    std::vector<Unit> RequestUnits(int unitsNeeded, const Ref<SceneObject>& newParent = nullptr,
                                   bool activateUnit = true);

    /// False for a unit that is not out.
    bool ReleaseUnit(Unit unit, bool reparent = true) {
        return Release(std::move(unit), reparent, Problem::UnitNotTaken);
    }
    void ReleaseUnits(const std::vector<Unit>& units, bool reparent = true);

    /// The available units, then the taken ones.
    std::vector<Unit> GetAllPoolUnits() const;
    const std::vector<Unit>& GetAllRemainingUnits() const { return pool; }
    const std::vector<Unit>& GetAllTakenUnits() const { return takenUnits; }
    /// Any unit, to inspect and not to use.
    Unit GetUnitInstance() const { return !pool.empty() ? pool[0] : !takenUnits.empty() ? takenUnits[0] : nullptr; }

private:
    int Room() const { return RoomToGrow(pool.size() + takenUnits.size()); }
    bool Grow(int count);
    void DropDestroyedUnits();
    Unit TakeFirst(const Ref<SceneObject>& newParent, bool activateUnit, bool forceUnparent);
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the caller's unit may be an entry that this erases.
    bool Release(Unit unit, bool reparent, Problem whenNotTaken);

    std::vector<Unit> pool;

    std::vector<Unit> takenUnits;
    Unit sampleCustomClassUnit;
};

template <class T>
void DynamicPool<T>::Construct(std::vector<Unit> units, Ref<SceneObject> holder, bool flexible, int limit,
                               bool deactivateUnits) {
    pool = std::move(units);
    poolHolder = std::move(holder);
    flexibleSize = flexible;
    sizeLimit = limit;
    deactivateUnitsInPool = deactivateUnits;
}

template <class T>
void DynamicPool<T>::Initialize() {
    if (isInitialized)
        return Report(Problem::AlreadyInitialized);
    DropDestroyedUnits();
    if (pool.empty())
        return Report(Problem::NothingToInitialize);

    if constexpr (Units::arePlain) {
        if (flexibleSize)
            sampleCustomClassUnit = Units::MakeAnother(pool[0]);
    } else {
        for (std::size_t i = 0; i < pool.size(); ++i)
            TakeBack(*Units::ObjectOf(pool[i]), false);
        if (flexibleSize)
            sampleUnit = Engine::Clone(Units::ObjectOf(pool[0]), poolHolder);
    }
    isInitialized = true;
}

template <class T>
void DynamicPool<T>::Uninitialize(bool dontDestroyTakenUnits) {
    if (!std::exchange(isInitialized, false))
        return;

    for (const Unit& unit : dontDestroyTakenUnits ? pool : GetAllPoolUnits())
        Engine::Destroy(Units::ObjectOf(unit));
    pool.clear();
    takenUnits.clear();
    Engine::Destroy(std::exchange(sampleUnit, nullptr));
    sampleCustomClassUnit = nullptr;
}

template <class T>
auto DynamicPool<T>::RequestUnit(const Ref<SceneObject>& newParent, bool activateUnit, bool forceUnparent) -> Unit {
    if (!isInitialized) {
        Report(Problem::NotInitialized);
        return nullptr;
    }

    if (!pool.empty() && !Units::IsUsable(pool[0]))
        DropDestroyedUnits();
    while (pool.empty()) {
        if (Room() <= 0) {
            Report(Problem::NoUnitAvailable);
            return nullptr;
        }
        if (!Grow(1))
            return nullptr;
    }
    return TakeFirst(newParent, activateUnit, forceUnparent);
}

template <class T>
auto DynamicPool<T>::RequestUnits(int unitsNeeded, const Ref<SceneObject>& newParent, bool activateUnit)
    -> std::vector<Unit> {
    DropDestroyedUnits();
    if (const int available = static_cast<int>(pool.size()); unitsNeeded > available) {
        if (!flexibleSize)
            Report(Problem::TooFewUnitsAvailable);
        if (Room() <= 0 || !Grow(std::min(unitsNeeded - available, Room())))
            return {};
    }

    std::vector<Unit> units;
    while (std::ssize(units) < unitsNeeded && !pool.empty())
        units.push_back(TakeFirst(newParent, activateUnit, false));
    return units;
}

template <class T>
void DynamicPool<T>::ReleaseUnits(const std::vector<Unit>& units, bool reparent) {
    if (&units == &takenUnits)
        return ReleaseUnits(std::vector<Unit>(units), reparent);

    for (std::size_t i = 0; i < units.size(); ++i)
        Release(units[i], reparent, Problem::OneOfUnitsNotTaken);
}

template <class T>
auto DynamicPool<T>::GetAllPoolUnits() const -> std::vector<Unit> {
    std::vector<Unit> units = pool;
    units.insert(units.end(), takenUnits.begin(), takenUnits.end());
    return units;
}

template <class T>
bool DynamicPool<T>::Grow(int count) {
    for (int i = 0; i < count; ++i) {
        if (!sampleUnit && !sampleCustomClassUnit) {
            Report(Problem::NotInitialized);
            return false;
        }

        Unit unit;
        if constexpr (Units::arePlain)
            unit = Units::MakeAnother(sampleCustomClassUnit);
        else
            unit = Units::UnitOn(Engine::Clone(sampleUnit, poolHolder));
        pool.push_back(unit);
        OnNewUnitCreated.Raise(unit);
    }
    return true;
}

template <class T>
void DynamicPool<T>::DropDestroyedUnits() {
    for (auto dropped = std::erase_if(pool, std::not_fn(&Units::IsUsable)); dropped > 0; --dropped)
        Report(Problem::UnitDestroyed);
}

template <class T>
auto DynamicPool<T>::TakeFirst(const Ref<SceneObject>& newParent, bool activateUnit, bool forceUnparent) -> Unit {
    Unit unit = std::move(pool.front());
    pool.erase(pool.begin());
    takenUnits.push_back(unit);
    if (const Ref<SceneObject> object = Units::ObjectOf(unit))
        HandOut(*object, newParent, activateUnit, forceUnparent);
    return unit;
}

template <class T>
bool DynamicPool<T>::Release(Unit unit, bool reparent, Problem whenNotTaken) {
    const auto taken = std::find(takenUnits.begin(), takenUnits.end(), unit);
    if (taken == takenUnits.end()) {
        Report(whenNotTaken);
        return false;
    }

    takenUnits.erase(taken);
    if (!unit) {
        Report(Problem::UnitDestroyed);
        return false;
    }

    // A unit may release itself while its scene is torn down; it is not worth keeping then.
    if (Units::IsUsable(unit)) {
        pool.push_back(unit);
        if (const Ref<SceneObject> object = Units::ObjectOf(unit))
            TakeBack(*object, reparent);
    }
    return true;
}

}
