#pragma once

#include "engine/object/Object.h"

namespace Engine {

/// Ends objects: every disable, then every destroy, before any memory goes.
class Teardown {
public:
    static void Request(Object& object, float delay);
    /// A run-time asset lost its last reference. It goes with the next flush, unless it has gained one by then.
    static void NoteUnreferenced(Detail::Life& life);

    /// Ends everything that is due, and whatever that in turn destroys.
    static void Flush();
    /// Ends an object that has never been in a scene, inside the call.
    static void Discard(Object& object);

private:
    using Batch = std::vector<Object*>;

    static void Gather(Object& object, Batch& batch);
    static void Finish(const Batch& batch);
};

}
