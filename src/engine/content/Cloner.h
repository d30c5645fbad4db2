#pragma once

#include "engine/object/Ref.h"
#include "engine/object/TypeAccess.h"

namespace Engine {

/// Copies authored fields deeply. What points inside the copied whole is led to the copy; the rest is shared.
class Cloner {
public:
    using Assign = void (*)(void* field, Described* node);

    /// Notes that `copy` stands for `original`. All objects are paired before any fields are copied.
    void Pair(const Described& original, Described& copy);
    /// Copies all fields of one object, and ties its modules and nodes to `host`.
    void CopyFields(Described& to, const Described& from, const Tracked* host);
    /// Settles the links among nodes; the last step.
    void Finish();

    // What the codecs are made of.

    void CopyRecord(const Type& type, void* to, const void* from);
    void CopyReference(Detail::RefBase& to, const Detail::RefBase& from) const;
    /// A node that is reached twice is copied once.
    std::shared_ptr<Described> CopyNode(const Described* original);
    void CopyLink(void* field, Assign assign, Described* original);

private:
    struct Link {
        void* field;
        Assign assign;
        Described* original;
    };

    const Tracked* host = nullptr;
    std::unordered_map<const Tracked*, Described*> copies;
    std::vector<Link> links;
    std::vector<std::pair<void (*)(void*), void*>> filledHooks;
};

/// A deep copy of the authored fields of a module or node, with all that it owns. Its run-time fields start fresh.
template <class T>
std::shared_ptr<T> CloneDescribed(const T& original) {
    Cloner cloner;
    auto copy = std::static_pointer_cast<T>(cloner.CopyNode(&original));
    cloner.Finish();
    return copy;
}

}
