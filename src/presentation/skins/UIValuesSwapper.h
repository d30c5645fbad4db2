#pragma once

#include "core/Core.h"

namespace PavroKit {

/// One property of a widget that has a value for each state.
class UISwappableValues : public Engine::Described {
    ENGINE_TYPE(UISwappableValues, Described);

public:
    virtual void SetState(int stateIndex) { OnStateChange(stateIndex); }

protected:
    virtual void OnStateChange(int stateIndex) = 0;
};

class UISwappableValuesContainer {
    ENGINE_RECORD(UISwappableValuesContainer);

public:
    std::span<const std::shared_ptr<UISwappableValues>> SwappableValues() const { return swappableValues; }

private:
    std::vector<std::shared_ptr<UISwappableValues>> swappableValues;
};

/// Switches a widget between numbered looks. The kinds of value that it can swap are in "SwappableValues.h".
class UIValuesSwapper final : public Component {
    ENGINE_TYPE(UIValuesSwapper, Component);

public:
    void SetState(int stateIndex);
    void SetFalse() { SetState(0); }
    void SetTrue() { SetState(1); }

    /// The first module of exactly that kind, or none.
    template <std::derived_from<UISwappableValues> T>
    T* GetModule() const {
        for (const auto& module : swappableValuesContainer.SwappableValues())
            if (module && &module->GetType() == &Engine::TypeOf<T>())
                return static_cast<T*>(module.get());
        return nullptr;
    }

private:
    UISwappableValuesContainer swappableValuesContainer;
};

}
