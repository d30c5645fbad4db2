#pragma once

namespace PavroKit {

/// A handful of caller ids, in the order in which they came. It keeps the memory of the ids that leave, so that ids
/// which come and go during play allocate nothing.
class IdSet {
public:
    /// False when the id was there already.
    bool Insert(std::string_view id);
    /// False when the id was not there.
    bool Erase(std::string_view id);
    void Clear() { count = 0; }

    bool Contains(std::string_view id) const;
    bool IsEmpty() const { return count == 0; }
    std::size_t Size() const { return count; }

    auto begin() const { return slots.begin(); }
    auto end() const { return slots.begin() + count; }

private:
    std::vector<std::string> slots;
    std::size_t count = 0;
};

}
