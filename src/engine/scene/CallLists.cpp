/*
 * Keeps one list of components for each frame callback, plus a queue of those not yet started. Add
 * appends a component to the lists its type asks for and records its slots, through which Remove
 * finds it without a search. Removed entries become null until CloseGaps compacts the list before
 * the next walk.
 */
#include "engine/scene/CallLists.h"

#include "engine/loop/Global.h"

namespace Engine {

CallLists& CallLists::Current() {
    return Global<CallLists>();
}

void CallLists::Add(Component& component) {
    if (!component.lifeCycle.started)
        unstarted.emplace_back(&component);

    // Bit n selects list n: a value of 5 puts the component in lists 0 and 2.
    const unsigned wanted = component.GetType().frameCallbacks;
    for (std::size_t index = 0; index < lists.size(); ++index) {
        if (wanted & (1u << index)) {
            component.callListSlots[index] = static_cast<std::int32_t>(lists[index].components.size());
            lists[index].components.push_back(&component);
        }
    }
}

void CallLists::Remove(Component& component) {
    for (std::size_t index = 0; index < lists.size(); ++index) {
        if (const auto slot = std::exchange(component.callListSlots[index], -1); slot >= 0) {
            lists[index].components[slot] = nullptr;
            lists[index].hasGaps = true;
        }
    }
}

void CallLists::RunStarts() {
    // By index, because a start may enable further components.
    for (std::size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Get();
        // A component enabled, disabled and enabled again before its start is queued twice; the
        // flag lets only the first entry through.
        if (component && component->lifeCycle.running && !component->lifeCycle.started) {
            component->lifeCycle.started = true;
            Guarded(component, [component] { component->OnStarted(); });
        }
    }
    unstarted.clear();
}

void CallLists::CloseGaps(std::size_t index) {
    if (!std::exchange(lists[index].hasGaps, false))
        return;
    auto& components = lists[index].components;
    auto kept = std::ranges::find(components, nullptr) - components.begin();
    // With [A, null, B, C], kept starts at 1, B moves to slot 1 and C to slot 2, and the list
    // shrinks to 3. Order is preserved.
    for (Component* component : std::span(components).subspan(kept)) {
        if (component) {
            component->callListSlots[index] = static_cast<std::int32_t>(kept);
            components[kept++] = component;
        }
    }
    components.resize(kept);
}

}
