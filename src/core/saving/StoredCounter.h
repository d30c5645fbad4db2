#pragma once

namespace PavroKit {

/// A counter as it is loaded: no play comes near these bounds, but counting on from a damaged save would overflow.
constexpr int StoredCounter(int stored) {
    constexpr int bound = 1'000'000'000;
    return std::clamp(stored, -bound, bound);
}

}
