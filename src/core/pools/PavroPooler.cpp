#include "core/pools/PavroPooler.h"

#include "engine/scene/Scenes.h"

namespace PavroKit {

namespace {

struct Entry {
    std::shared_ptr<PoolBase> pool;
    Callback<bool> uninitialize;
};

using Pools = std::unordered_map<int, Entry>;

struct State {
    Pools localPools;
    Pools globalPools;
};

Pools& PoolsOf(bool isLocal) {
    auto& state = Engine::Global<State>();
    return isLocal ? state.localPools : state.globalPools;
}

bool DestroyFrom(Pools& pools, int poolID, bool dontDestroyTakenUnits) {
    const auto removed = pools.extract(poolID);
    if (removed)
        removed.mapped().uninitialize(dontDestroyTakenUnits);
    return !removed.empty();
}

}

void PavroPooler::Initialize() {
    Engine::Scenes::OnUnloaded().Add(&OnSceneUnloaded);
}

void PavroPooler::OnSceneUnloaded(const Engine::SceneInfo&) {
    Engine::Global<State>().localPools.clear();
}

void PavroPooler::DestroyPool(int poolID, bool dontDestroyTakenUnits) {
    if (!DestroyFrom(Engine::Global<State>().localPools, poolID, dontDestroyTakenUnits))
        DestroyGlobalPool(poolID, dontDestroyTakenUnits);
}

void PavroPooler::DestroyLocalPool(int poolID, bool dontDestroyTakenUnits) {
    DestroyFrom(Engine::Global<State>().localPools, poolID, dontDestroyTakenUnits);
}

void PavroPooler::DestroyGlobalPool(int poolID, bool dontDestroyTakenUnits) {
    DestroyFrom(Engine::Global<State>().globalPools, poolID, dontDestroyTakenUnits);
}

std::shared_ptr<PoolBase> PavroPooler::Find(int poolID, bool isLocal) {
    const Pools& pools = PoolsOf(isLocal);
    const auto found = pools.find(poolID);
    return found != pools.end() ? found->second.pool : nullptr;
}

void PavroPooler::Add(int poolID, bool isLocal, std::shared_ptr<PoolBase> pool, Callback<bool> uninitialize) {
    PoolsOf(isLocal)[poolID] = {std::move(pool), std::move(uninitialize)};
}

Ref<SceneObject> PavroPooler::CloneInactive(const Ref<SceneObject>& original) {
    original->SetActive(false);
    Ref<SceneObject> copy = Engine::Clone(original);
    original->SetActive(true);
    return copy;
}

}
