#pragma once

#include "core/pools/DynamicPool.h"
#include "engine/audio/AudioSource.h"

namespace PavroKit {

/// Sets `pool` up to grow without limit from one source, under a holder that outlives scenes. `prepare` sees every
/// source once, the first included.
template <class Source>
void InitializeSourcePool(DynamicPool<Source>& pool, std::string holderName, bool deactivateUnitsInPool,
                          Callback<const Ref<Source>&> prepare = {}) {
    const auto holder = SceneObject::Create(std::move(holderName));
    holder->KeepAcrossScenes();
    const auto seedObject = SceneObject::Create("Audio Source", holder);
    seedObject->AddComponent<Engine::AudioSource>();
    const auto seed = seedObject->AddComponent<Source>();

    pool.Construct({seed}, holder, true, 0, deactivateUnitsInPool);
    prepare(seed);
    pool.OnNewUnitCreated.Add(std::move(prepare));
    pool.Initialize();
}

}
