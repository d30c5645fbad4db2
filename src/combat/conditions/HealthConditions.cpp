/*
 * Tests an actor's health in two steps: the base class resolves the target and its health
 * component, then the derived condition judges that component. The component is looked up on
 * activation and again only when the target changes, so repeated checks of one actor reuse it.
 */
#include "combat/conditions/HealthConditions.h"

#include "combat/health/Healthy.h"
#include "core/actors/PavroActor.h"
#include "core/utilities/KHelper.h"

namespace PavroKit {

using Healthies::Healthy;

ENGINE_DESCRIBE(ActorHealthCondition) {
    ENGINE_FIELD(target);
}

void ActorHealthCondition::OnActivate() {
    Remember(target.Value());
}

bool ActorHealthCondition::PerformCheck() {
    const Ref<PavroActor> targetActor = target.Value();
    if (!targetActor)
        return false;

    if (targetActor != cachedActor)
        Remember(targetActor);
    return healthy && Holds(*healthy);
}

void ActorHealthCondition::Remember(const Ref<PavroActor>& targetActor) {
    cachedActor = targetActor;
    healthy = targetActor ? targetActor->GetCachedComponent<Healthy>() : nullptr;
}

ENGINE_DESCRIBE(ActorAliveCondition) {
    type.Menu("Healthy/Actor is Alive");
    ENGINE_FIELD(targetLivingState);
}

bool ActorAliveCondition::Holds(const Healthy& targetHealthy) const {
    // The order matters: IsDead is asked only once the health is initialized.
    const bool isAlive = !targetHealthy.IsInitialized() || !targetHealthy.IsDead();
    return isAlive == targetLivingState;
}

ENGINE_DESCRIBE(ActorHealthThresholdCondition) {
    type.Menu("Healthy/Actor Health Threshold");
    ENGINE_FIELD(normalizedHealthThreshold);
    ENGINE_FIELD(requiredRelation);
}

void ActorHealthThresholdCondition::OnInitialize() {
    // The base binds the target getter; without this call only the threshold would be bound.
    Base::OnInitialize();
    normalizedHealthThreshold.Initialize(blackboardCollection);
}

bool ActorHealthThresholdCondition::Holds(const Healthy& targetHealthy) const {
    return targetHealthy.IsInitialized() &&
           KHelper::IsNumberRelationValid(targetHealthy.NormalizedHealth(), normalizedHealthThreshold.Value(),
                                          requiredRelation);
}

}
