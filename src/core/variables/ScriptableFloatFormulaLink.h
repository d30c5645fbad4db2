#pragma once

#include "core/formulas/FormulasContainer.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit {

/// Turns experience into levels: when it reaches what the formula asks for the next level, the level rises and the
/// experience is spent. A level that asks for 0 or less cannot be reached.
class ScriptableFloatFormulaLink : public DataAsset, public IResettable {
    ENGINE_TYPE(ScriptableFloatFormulaLink, DataAsset);

public:
    const Ref<ScriptableFloat>& Level() const { return level; }
    const Ref<ScriptableFloat>& Experience() const { return experience; }
    /// Raised once, however many levels were gained.
    Event<>& OnLevelUp() { return onLevelUp; }

    /// What the next level asks for.
    int GetRequiredExp() const { return GetRequiredExpAt(Math::ToInt(level->ValueInt() + 1.0)); }
    int GetRequiredExpAt(int targetLevel) const { return formula.EvaluateInt(static_cast<float>(targetLevel)); }
    int GetTotalRequiredExpTo(int startLevel, int targetLevel) const;
    /// What is still missing, counting the current experience.
    int GetRequiredExpTo(int targetLevel) const;
    /// The level that these points would reach, not counting the current experience.
    int PredictLevel(int totalPoints) const;

    void ResetSavedData() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Gain {
        int levels = 0;
        double remainder = 0;
    };

    Gain Spend(double points) const;
    void LevelUpIfDue();

    Ref<ScriptableFloat> level;
    Ref<ScriptableFloat> experience;
    bool moveRemainderToNextLvl = true;
    FormulasContainer formula;
    Event<> onLevelUp;
};

}
