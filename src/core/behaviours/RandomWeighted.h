#pragma once

#include "core/Core.h"

namespace PavroKit {

/// A number, and the probability in [0, 1] that it is drawn.
struct WeightedNumber {
    ENGINE_RECORD(WeightedNumber);

    int number = 0;
    float percentage = 0;
};

/// Draws whole numbers of which some have a weight of their own.
class RandomWeighted {
public:
    /// From `min` to `max` inclusive; the numbers that the table leaves out share the rest equally. Gives -1, with an
    /// error, for an empty range and for a table that sums to more than 1.
    static int PickRandom(int min, int max, std::span<const WeightedNumber> weightTable);

    static bool ContainsNumber(std::span<const WeightedNumber> table, int num);
    /// 0 for a number that is not listed.
    static float GetWeight(std::span<const WeightedNumber> table, int num);
};

}
