#pragma once

namespace Testing {

/// Counts this thread's heap allocations since it was made.
class AllocationCounter {
public:
    AllocationCounter();

    std::size_t Count() const;

private:
    std::size_t start;
};

}
