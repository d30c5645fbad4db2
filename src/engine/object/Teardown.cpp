/*
 * A request only queues an object; a later flush ends it. The flush gathers queued objects with
 * their components and children into a batch, runs the teardown stages over it, then unlinks,
 * marks dead and releases the whole batch. Callbacks may queue more objects, so it repeats until
 * nothing is due. The queues live in one global `State`.
 */
#include "engine/object/Teardown.h"

#include "engine/loop/Time.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {

struct State {
    struct Delayed {
        Ref<Object> object;
        float due;
    };

    std::vector<Ref<Object>> requested;
    std::vector<Delayed> delayed;
    std::vector<Detail::Watch> unreferenced;
};

void RequestDueObjects(State& state) {
    std::erase_if(state.delayed, [](const State::Delayed& entry) {
        if (Time::Now() >= entry.due)
            Destroy(entry.object);
        return !entry.object || entry.object->IsBeingDestroyed();
    });
    // The `Ref` that a request queues is counted too, and dropping it can list the asset here
    // again. The `alive` test skips it once its batch is finished.
    for (const Detail::Watch& life : std::exchange(state.unreferenced, {}))
        if (life->alive && life->references == 0)
            Destroy(static_cast<Object*>(life->target));
}

}

void Teardown::Request(Object& object, float delay) {
    if (object.doomed || object.tornDown)
        return;
    if (delay > 0)
        return Global<State>().delayed.push_back({&object, Time::Now() + delay});
    object.doomed = true;
    Global<State>().requested.emplace_back(&object);
}

void Teardown::NoteUnreferenced(Detail::Life& life) {
    Global<State>().unreferenced.emplace_back(&life);
}

void Teardown::Flush() {
    auto& state = Global<State>();
    for (RequestDueObjects(state); !state.requested.empty(); RequestDueObjects(state)) {
        Batch batch;
        while (!state.requested.empty()) {
            const std::size_t first = batch.size();
            for (const Ref<Object>& object : std::exchange(state.requested, {}))
                if (object)
                    Gather(*object, batch);
            // Only objects gathered in this pass get these stages: if the first pass gathered 3,
            // the next starts at index 3.
            for (const auto stage : {Object::TeardownStage::Disable, Object::TeardownStage::Notify})
                for (Object* object : std::span(batch).subspan(first))
                    object->TearDown(stage);
        }
        Finish(batch);
    }
}

void Teardown::Discard(Object& object) {
    Batch batch;
    Gather(object, batch);
    Finish(batch);
}

void Teardown::Gather(Object& object, Batch& batch) {
    // An object requested along with its parent is reached twice but batched once.
    if (std::exchange(object.tornDown, true))
        return;
    batch.push_back(&object);
    object.TearDown(Object::TeardownStage::Doom);

    if (const auto* sceneObject = Cast<SceneObject>(&object)) {
        for (const Ref<Component>& component : sceneObject->Components())
            Gather(*component, batch);
        for (const Ref<SceneObject>& child : sceneObject->Children())
            Gather(*child, batch);
    }
}

void Teardown::Finish(const Batch& batch) {
    for (Object* object : batch)
        object->TearDown(Object::TeardownStage::Unlink);
    // The whole batch dies before any of it is released, so a destructor that runs below finds no
    // live reference into it.
    for (Object* object : batch)
        object->TrackedLife()->alive = false;
    for (Object* object : batch)
        const auto lastHold = std::move(object->ownership);
}

}
