/*
 * Listens to the experience float and turns what it holds into levels. Spend works out the gain
 * without changing anything, which lets PredictLevel share it; LevelUpIfDue then writes the result
 * to both floats.
 */
#include "core/variables/ScriptableFloatFormulaLink.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ENGINE_DESCRIBE(ScriptableFloatFormulaLink) {
    type.Menu("Pavro Kit/Scriptables/Scriptable Float Formula Link");
    ENGINE_FIELD(level);
    ENGINE_FIELD(experience);
    ENGINE_FIELD(moveRemainderToNextLvl);
    ENGINE_FIELD(formula);
    ENGINE_FIELD(onLevelUp);
    ENGINE_METHOD(ResetSavedData);
}

int ScriptableFloatFormulaLink::GetTotalRequiredExpTo(int startLevel, int targetLevel) const {
    double total = 0;
    // Going from level 2 to level 5 adds up what levels 3, 4 and 5 ask for.
    for (int reached = startLevel; reached < targetLevel; ++reached)
        total += GetRequiredExpAt(reached + 1);
    return Math::ToInt(total);
}

int ScriptableFloatFormulaLink::GetRequiredExpTo(int targetLevel) const {
    const int current = level->ValueInt();
    return current >= targetLevel ? 0 : GetTotalRequiredExpTo(current, targetLevel) - experience->ValueInt();
}

int ScriptableFloatFormulaLink::PredictLevel(int totalPoints) const {
    return level->ValueInt() + Spend(totalPoints).levels;
}

void ScriptableFloatFormulaLink::ResetSavedData() {
    // A reset raises no value change, so the defaults are not evaluated.
    level->ResetSavedData();
    experience->ResetSavedData();
}

void ScriptableFloatFormulaLink::OnEnabled() {
    if (!level || !experience)
        return PavroDebugger::Log(Name(), "A formula link needs a level and an experience.", LogType::Error, this);

    experience->OnValueChange().Add(this, &ScriptableFloatFormulaLink::LevelUpIfDue);
    // Catches up with experience that was gained while nothing listened.
    LevelUpIfDue();
}

void ScriptableFloatFormulaLink::OnDisabled() {
    if (experience)
        experience->OnValueChange().Remove(this);
}

// With 250 points at level 1, and 100, 120 and 150 asked for levels 2, 3 and 4, this gives 2
// levels and a remainder of 30. Without moveRemainderToNextLvl it gives 1 level and no remainder.
ScriptableFloatFormulaLink::Gain ScriptableFloatFormulaLink::Spend(double points) const {
    // Only a damaged save comes near this, and spending all that it holds could take for ever.
    constexpr int mostLevelsAtOnce = 10'000;

    const double current = level->ValueInt();
    Gain gain{.remainder = points};
    while (gain.levels < mostLevelsAtOnce) {
        const int required = GetRequiredExpAt(Math::ToInt(current + gain.levels + 1));
        // NaN is never less than the requirement and infinity never runs down, so neither would
        // end the loop early without the last test.
        if (required <= 0 || gain.remainder < required || !std::isfinite(points))
            return gain;
        if (!moveRemainderToNextLvl)
            return {.levels = 1};
        gain.remainder -= required;
        ++gain.levels;
    }
    return {.levels = gain.levels};
}

void ScriptableFloatFormulaLink::LevelUpIfDue() {
    const Gain gain = Spend(experience->Value());
    if (gain.levels == 0)
        return;

    // The level must rise first: setting the experience runs this method again through its change
    // event, and that run has to measure the remainder against the new level.
    level->Add(static_cast<float>(gain.levels));
    experience->Set(static_cast<float>(gain.remainder));
    onLevelUp.Raise();
}

}
