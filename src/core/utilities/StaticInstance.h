#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Gives a component class its static `Instance`. Most kinds set it as each one is created, so that the one created
/// last is `Instance`; the kinds that must stay unique claim it instead, and the first one keeps it while it lives.
template <class T>
class StaticInstance {
public:
    /// None once it has been destroyed.
    static const Ref<T>& Instance() { return Engine::Global<Slot>().instance; }

protected:
    static void SetInstance(T* created) { Engine::Global<Slot>().instance = created; }
    /// False, with nothing changed, while an earlier one lives.
    static bool ClaimInstance(T* candidate) {
        if (Instance())
            return false;
        SetInstance(candidate);
        return true;
    }

private:
    StaticInstance() = default;
    friend T;

    struct Slot {
        Ref<T> instance;
    };
};

}
