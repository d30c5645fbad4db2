#pragma once

#include "core/pools/DynamicPool.h"
#include "engine/math/Hash.h"

namespace Engine {
struct SceneInfo;
}

namespace PavroKit {

/// Lets objects that know nothing of each other share one pool for a template. Every scene unload makes it forget the
/// local pools. Asking for a pool of another unit type gives none.
class PavroPooler {
public:
    template <class T>
    using Pool = std::shared_ptr<DynamicPool<T>>;

    /// Start-up hook, before the first scene.
    static void Initialize();

    /// The id under which all users of a template meet.
    static int PoolIdOf(const Engine::Object& unit) { return Engine::StringHash(unit.Name()); }

    /// The pool with that id, or else a new one that grows copies of `unit`.
    template <class T>
    static Pool<T> CreateOrGetPool(int poolID, const typename DynamicPool<T>::Unit& unit, bool isLocal = true) {
        if (!isLocal)
            Engine::Log::Error("GLOBAL POOLS ARE NOT SUPPORTED YET!");
        if (const auto existing = Find(poolID, isLocal))
            return As<T>(existing);

        const auto pool = std::make_shared<DynamicPool<T>>();
        if constexpr (PoolUnits<T>::arePlain)
            pool->AddUnit(unit);
        else
            pool->AddUnit(unit ? PoolUnits<T>::UnitOn(CloneInactive(PoolUnits<T>::ObjectOf(unit))) : nullptr);
        pool->Initialize();
        Add(poolID, isLocal, pool, [pool](bool dontDestroyTakenUnits) { pool->Uninitialize(dontDestroyTakenUnits); });
        return pool;
    }

    /// The local pool with that id, else the global one.
    template <class T>
    static Pool<T> GetPool(int poolID) {
        return As<T>(Find(poolID, Find(poolID, true) != nullptr));
    }
    template <class T>
    static Pool<T> GetLocalPool(int poolID) {
        return As<T>(Find(poolID, true));
    }
    template <class T>
    static Pool<T> GetGlobalPool(int poolID) {
        return As<T>(Find(poolID, false));
    }

    /// The local pool with that id, else the global one.
    static void DestroyPool(int poolID, bool dontDestroyTakenUnits = false);
    static void DestroyLocalPool(int poolID, bool dontDestroyTakenUnits = false);
    static void DestroyGlobalPool(int poolID, bool dontDestroyTakenUnits = false);

private:
    template <class T>
    static Pool<T> As(const std::shared_ptr<PoolBase>& pool) {
        return std::dynamic_pointer_cast<DynamicPool<T>>(pool);
    }

    static std::shared_ptr<PoolBase> Find(int poolID, bool isLocal);
    static void Add(int poolID, bool isLocal, std::shared_ptr<PoolBase> pool, Callback<bool> uninitialize);
    static Ref<SceneObject> CloneInactive(const Ref<SceneObject>& original);
    static void OnSceneUnloaded(const Engine::SceneInfo& scene);
};

}
