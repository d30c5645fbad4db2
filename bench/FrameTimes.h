#pragma once

#include <ctime>

namespace Bench {

/// The processor time that `work` takes, which other programs on the machine disturb less than the clock's.
double Milliseconds(std::invocable auto work) {
    const std::clock_t start = std::clock();
    work();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

/// The time that this share of the frames stays within.
inline double Percentile(std::vector<double> times, double share) {
    const auto place = times.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(times.size() - 1));
    std::ranges::nth_element(times, place);
    return *place;
}

}
