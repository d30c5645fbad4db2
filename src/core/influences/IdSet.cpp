/*
 * Keeps the live ids in the first `count` slots; the strings behind them are spares whose memory
 * the next insert reuses.
 */
#include "core/influences/IdSet.h"

namespace PavroKit {

bool IdSet::Insert(std::string_view id) {
    if (Contains(id))
        return false;

    if (count == slots.size())
        slots.emplace_back(id);
    else
        slots[count] = id;
    ++count;
    return true;
}

bool IdSet::Erase(std::string_view id) {
    const auto last = slots.begin() + count;
    const auto found = std::find(slots.begin(), last, id);
    if (found == last)
        return false;

    // The others keep their order and the erased string becomes a spare: [A, B, C] without A turns
    // into [B, C] with A behind.
    std::rotate(found, found + 1, last);
    --count;
    return true;
}

bool IdSet::Contains(std::string_view id) const {
    return std::find(begin(), end(), id) != end();
}

}
