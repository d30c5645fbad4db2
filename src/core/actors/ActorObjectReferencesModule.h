#pragma once

#include "core/actors/PavroActor.h"

namespace PavroKit {

/// An asset, scene object or component under a name.
struct KeyObjectPair {
    ENGINE_RECORD(KeyObjectPair);

    std::string key;
    Ref<Engine::Object> value;
};

/// Lets whoever has the actor reach objects that were authored on it, by key.
class ActorObjectReferencesModule final : public PavroActorModule {
    ENGINE_TYPE(ActorObjectReferencesModule, PavroActorModule);

public:
    /// None when there is no such key or its object is not a `T`.
    template <class T>
    Ref<T> GetObject(std::string_view key) const {
        const auto found = referenceByKey.find(key);
        return found != referenceByKey.end() ? Engine::Cast<T>(found->second.Get()) : nullptr;
    }

protected:
    void OnInitialize() override;

private:
    std::vector<KeyObjectPair> references;

    std::map<std::string, Ref<Engine::Object>, std::less<>> referenceByKey;
};

}
