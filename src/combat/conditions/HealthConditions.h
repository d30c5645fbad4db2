#pragma once

#include "core/graph/conditions/BlackboardCondition.h"
#include "core/graph/references/BlackboardGetters.h"
#include "core/utilities/NumberRelation.h"

namespace PavroKit {

namespace Healthies {
class Healthy;
}

/// Tests the health of a target actor. False without an actor, and for one without a `Healthy`.
class ActorHealthCondition : public BlackboardCondition {
    ENGINE_TYPE(ActorHealthCondition, BlackboardCondition);

protected:
    void OnInitialize() override { target.Initialize(blackboardCollection); }
    virtual bool Holds(const Healthies::Healthy& targetHealthy) const = 0;

private:
    void OnActivate() final;
    bool PerformCheck() final;
    void Remember(const Ref<PavroActor>& targetActor);

    BlackboardActorGetter target;

    Ref<PavroActor> cachedActor;
    Ref<Healthies::Healthy> healthy;
};

/// An actor whose health is not initialized yet counts as alive.
class ActorAliveCondition final : public ActorHealthCondition {
    ENGINE_TYPE(ActorAliveCondition, ActorHealthCondition);

    bool Holds(const Healthies::Healthy& targetHealthy) const override;

    bool targetLivingState = true;
};

/// Compares an actor's share of its health with a threshold. False while its health is not initialized.
class ActorHealthThresholdCondition final : public ActorHealthCondition {
    ENGINE_TYPE(ActorHealthThresholdCondition, ActorHealthCondition);

    void OnInitialize() override;
    bool Holds(const Healthies::Healthy& targetHealthy) const override;

    BlackboardFloatGetter normalizedHealthThreshold;
    NumberRelation requiredRelation = NumberRelation::Equal;
};

}
