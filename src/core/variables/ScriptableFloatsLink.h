#pragma once

#include "core/formulas/FormulasContainer.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit {

/// While enabled, keeps one float equal to a formula of another, such as the difficulty of the clear count.
class ScriptableFloatsLink final : public Component {
    ENGINE_TYPE(ScriptableFloatsLink, Component);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void UpdateDifficulty();

    Ref<ScriptableFloat> master;
    Ref<ScriptableFloat> follower;
    FormulasContainer formula;
};

/// While enabled, raises `OnIsOne` whenever a float is set to a value that rounds to 1.
class ScriptableFloatMonitor final : public Component {
    ENGINE_TYPE(ScriptableFloatMonitor, Component);

public:
    Event<> OnIsOne;
    // Content may bind these four, but nothing raises them.
    Event<> OnIsZero;
    Event<> OnChanged;
    Event<> OnIncreased;
    Event<> OnDecreased;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Check(float value);

    Ref<ScriptableFloat> scriptableFloat;
};

}
