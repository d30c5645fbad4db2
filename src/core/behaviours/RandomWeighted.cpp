/*
 * Draws a whole number by walking up from min and adding probabilities until their sum reaches a
 * random value.
 */
#include "core/behaviours/RandomWeighted.h"

#include "engine/math/Random.h"

namespace PavroKit {

ENGINE_DESCRIBE(WeightedNumber) {
    ENGINE_FIELD(number);
    ENGINE_FIELD(percentage);
}

int RandomWeighted::PickRandom(int min, int max, std::span<const WeightedNumber> weightTable) {
    if (max < min) {
        Engine::Log::Error("Minimum value is greater than maximum value!");
        return -1;
    }

    float listedWeight = 0;
    for (const WeightedNumber& entry : weightTable)
        listedWeight += entry.percentage;
    // The tolerance accepts weights whose sum passes 1 only through float rounding.
    if (1 - listedWeight < -0.001f) {
        Engine::Log::Error("The used weight table is greater than 1!");
        return -1;
    }

    // Entries should be distinct and within the range, since the table's size is subtracted whole.
    // From 1 to 5 with 2 at 0.6, the other four get 0.1 each; a draw of 0.65 passes 1 at 0.1 and
    // stops on 2 at 0.7.
    const auto unlistedCount = std::int64_t{max} - min + 1 - std::ssize(weightTable);
    const float unlistedWeight = unlistedCount > 0 ? (1 - listedWeight) / static_cast<float>(unlistedCount) : 0;

    const float draw = Engine::Random::Value();
    float total = 0;
    for (int number = min; number < max; ++number) {
        total += ContainsNumber(weightTable, number) ? GetWeight(weightTable, number) : unlistedWeight;
        if (total >= draw)
            return number;
    }
    // The loop leaves max out, so it takes whatever probability remains, rounding included.
    return max;
}

bool RandomWeighted::ContainsNumber(std::span<const WeightedNumber> table, int num) {
    return std::ranges::find(table, num, &WeightedNumber::number) != table.end();
}

float RandomWeighted::GetWeight(std::span<const WeightedNumber> table, int num) {
    const auto found = std::ranges::find(table, num, &WeightedNumber::number);
    return found != table.end() ? found->percentage : 0;
}

}
