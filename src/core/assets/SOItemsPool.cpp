/*
 * Deals out indices, first in sequence and then at random, and saves the progress with every draw.
 * DrawNext picks the phase from the used count, DrawRandomIndex takes from the list of unused
 * indices, and BeginCycle refills that list. On first use the saved indices are struck from a full
 * list, so a restart goes on in mid-cycle.
 */
#include "core/assets/SOItemsPool.h"

#include "core/utilities/Extentions.h"
#include "engine/math/Random.h"
#include "engine/storage/Store.h"
#include "engine/text/Format.h"

namespace PavroKit {

using Engine::Store;

ENGINE_DESCRIBE(SOItemsPoolBase) {
    ENGINE_FIELD(id);
    ENGINE_METHOD(ResetSavedData);
}

int SOItemsPoolBase::UsedItemsCount() {
    EnsureInitialized();
    return usedItemsCount;
}

// Moves the count alone: a value below SequentialCount() brings the sequence back, while the
// random cycle stays where it was.
void SOItemsPoolBase::SetUsedItemsCount(int count) {
    EnsureInitialized();
    usedItemsCount = count;
    Store::SetInt(usedCountKey, count);
}

void SOItemsPoolBase::ResetSavedData() {
    EnsureInitialized();
    Store::Delete(usedCountKey);
    Store::Delete(usedIndicesKey);
    usedItemsCount = 0;
    BeginCycle();
}

std::optional<SOItemsPoolBase::Draw> SOItemsPoolBase::DrawNext() {
    const int used = std::max(UsedItemsCount(), 0);
    // With 3 sequential items, counts 0 to 2 give those indices, and from 3 on the draws are
    // random.
    const bool isSequential = used < SequentialCount();
    if (!isSequential && randomListUnusedIndecies.empty())
        return std::nullopt;

    const Draw draw{isSequential, isSequential ? used : DrawRandomIndex()};
    SetUsedItemsCount(used + 1);
    return draw;
}

void SOItemsPoolBase::EnsureInitialized() {
    if (std::exchange(isInitialized, true))
        return;

    // Pools with the same id, or the same name when they have none, share these keys and so their
    // progress.
    const std::string prefix = "SO_ITEMS_POOL_" + (id.empty() ? Name() : id);
    usedCountKey = prefix + "_USED_ITEMS_COUNT";
    usedIndicesKey = prefix + "_RANDOM_LIST_USED_INDECIES"; // Misspelt, and saves hold it that way.
    usedItemsCount = Store::GetInt(usedCountKey);

    BeginCycle();
    usedIndicesText = Store::GetString(usedIndicesKey);
    std::vector<std::string> parts;
    StringExtentions::SplitNonAlloc(usedIndicesText, ',', parts);
    for (const std::string& part : parts)
        if (const auto index = Engine::Format::ParseInt(part))
            std::erase(randomListUnusedIndecies, *index);

    // The list was shortened to items that had all been given.
    if (randomListUnusedIndecies.empty())
        BeginCycle();
}

int SOItemsPoolBase::DrawRandomIndex() {
    auto& unused = randomListUnusedIndecies;
    const int index = unused[Engine::Random::Index(unused.size())];
    std::erase(unused, index);

    // With 4 items, draws of 2, 0 and 3 save ",2,0,3". Drawing 1 then empties the list, so a new
    // cycle begins with "1" saved and 0, 2 and 3 left.
    if (!unused.empty()) {
        usedIndicesText += fmt::format(",{}", index);
    } else {
        BeginCycle();
        // The last item of a cycle sits the next one out, so that it never comes twice in a row.
        if (unused.size() > 1) {
            // A single random item must stay in the list, or the next draw would find it empty and
            // give nothing.
            std::erase(unused, index);
            usedIndicesText = std::to_string(index);
        }
    }
    Store::SetString(usedIndicesKey, usedIndicesText);
    return index;
}

void SOItemsPoolBase::BeginCycle() {
    usedIndicesText.clear();
    randomListUnusedIndecies.resize(RandomCount());
    std::iota(randomListUnusedIndecies.begin(), randomListUnusedIndecies.end(), 0);
}

}
