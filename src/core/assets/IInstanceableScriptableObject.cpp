/*
 * Clones a data asset and gives the copy a number, an id and a link to its original. The highest
 * number used per original id is kept in the engine's store.
 */
#include "core/assets/IInstanceableScriptableObject.h"

#include "core/saving/StoredCounter.h"
#include "engine/storage/Store.h"

namespace PavroKit {

namespace {

// With 4 as the highest, a wanted -1 claims and stores 5, 7 is stored as the new highest, and 3 is
// returned while 4 stays.
int ClaimNumber(const std::string& originalID, int wanted) {
    // Misspelt, and saves hold it that way.
    const std::string key = "SO_INTANCES_COUNT_" + originalID;
    const int highest = StoredCounter(Engine::Store::GetInt(key));
    const int number = wanted < 0 ? highest + 1 : wanted;
    if (number > highest)
        Engine::Store::SetInt(key, number);
    return number;
}

}

Ref<DataAsset> IInstanceableScriptableObject::CreateInstance(int instanceNumber) {
    // An instance passes on its original, so copies never descend from other copies.
    const Ref<DataAsset> source = IsInstance() ? OriginalScriptableObject() : dynamic_cast<DataAsset*>(this);
    const Ref<DataAsset> clone = Engine::Clone(source);
    const int number = ClaimNumber(OriginalID(), instanceNumber);
    clone->SetName(source->Name());

    auto& instance = *clone.As<IInstanceableScriptableObject>();
    instance.SetIsInstance(true);
    instance.SetInstanceNumber(number);
    instance.SetOriginalScriptableObject(source);
    instance.SetInstanceID(fmt::format("{}_{}", OriginalID(), number));
    return clone;
}

Ref<DataAsset> IInstanceableScriptableObject::GetOrCreateInstance() {
    return IsInstance() ? dynamic_cast<DataAsset*>(this) : CreateInstance();
}

}
