#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// The running components, in the order in which they were enabled, listed by the frame callbacks that they override.
class CallLists {
public:
    static CallLists& Current();

    void Add(Component& component);
    void Remove(Component& component);

    void RunStarts();
    // Each of these first starts the components that are still waiting for that.
    void RunFrame() { Run<0, &Component::FrameUpdate>(); }
    void RunLateFrame() { Run<1, &Component::LateFrameUpdate>(); }
    void RunPhysics() { Run<2, &Component::PhysicsUpdate>(); }

private:
    /// Removal leaves a gap, so that it is safe during a walk; the next walk closes the gaps.
    struct List {
        std::vector<Component*> components;
        bool hasGaps = false;
    };

    template <std::size_t index, void (Component::*callback)()>
    void Run() {
        RunStarts();
        CloseGaps(index);
        const auto& components = lists[index].components;
        for (std::size_t i = 0, count = components.size(); i < count; ++i)
            if (Component* component = components[i])
                Guarded(component, [component] { (component->*callback)(); });
    }

    void CloseGaps(std::size_t index);

    std::array<List, 3> lists; // In the order of the bits of TypeAccess::FrameCallback.
    std::vector<Ref<Component>> unstarted;
};

}
