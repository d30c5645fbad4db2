#pragma once

#include "core/Core.h"

namespace KCasualGameKit {

/// Where a component of the kit that exists once keeps its `Instance`.
template <class T>
class FirstInstance {
public:
    static Engine::Ref<T> Get() { return Engine::Global<FirstInstance>().instance; }

    /// False while an earlier one lives.
    static bool Claim(T* candidate) {
        if (Get())
            return false;
        Engine::Global<FirstInstance>().instance = candidate;
        return true;
    }

private:
    Engine::Ref<T> instance;
};

}
