// Actor modules that keep one saved float in step with others.
#pragma once

#include "core/actors/PavroActor.h"
#include "core/formulas/FormulasContainer.h"

namespace PavroKit {

class ScriptableFloat;

/// Makes one float follow another for as long as the actor exists, playing or not.
class TieScriptableFloatsModule final : public PavroActorModule {
    ENGINE_TYPE(TieScriptableFloatsModule, PavroActorModule);

public:
    enum class FollowType { FullyMimic, TrackAddition, TrackSubtraction, TrackAdditionAndSubtraction };

protected:
    void OnInitialize() override;

private:
    Ref<ScriptableFloat> main;
    Ref<ScriptableFloat> follower;
    FollowType followType = FollowType::FullyMimic;
};

/// While the actor plays, keeps a float equal to the sum of what other floats contribute.
class CombatPowerCalculatorModule final : public PavroActorModule {
    ENGINE_TYPE(CombatPowerCalculatorModule, PavroActorModule);

public:
    struct Contributer {
        ENGINE_RECORD(Contributer);

        Ref<ScriptableFloat> scriptableFloat;
        FormulasContainer formula;
    };

protected:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Recalculate();

    Ref<ScriptableFloat> output;
    std::vector<Contributer> contributers;
};

}
