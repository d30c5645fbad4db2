/*
 * Registers each event of a `Healthy` and each switch as a field with the engine, and lets a
 * listener leave all of the events in one call. The bar and its modules make that call when they
 * unhook, so they need no record of what they joined.
 */
#include "combat/health/HealthyEvents.h"

namespace PavroKit::Healthies {

ENGINE_DESCRIBE(HealthyEvents) {
    ENGINE_FIELD(EnableOnInitializeEvent);
    ENGINE_FIELD(OnInitialize);
    ENGINE_FIELD(EnableOnAboutToDieEvent);
    ENGINE_FIELD(OnAboutToDie);
    ENGINE_FIELD(EnableOnDeathEvent);
    ENGINE_FIELD(OnDeath);
    ENGINE_FIELD(EnableAboutToTakeDamageEvent);
    ENGINE_FIELD(OnAboutToTakeDamage1);
    ENGINE_FIELD(OnAboutToTakeDamage2);
    ENGINE_FIELD(EnableOnTakenDamageEvent);
    ENGINE_FIELD(OnTakenDamage);
    ENGINE_FIELD(EnableOnAboutToHealEvent);
    ENGINE_FIELD(OnAboutToHeal);
    ENGINE_FIELD(EnableOnHealEvent);
    ENGINE_FIELD(OnHeal);
    ENGINE_FIELD(EnableOnHealthChangeEvent);
    ENGINE_FIELD(OnHealthChange);
    ENGINE_FIELD(EnableOnMaxHealthChangeEvent);
    ENGINE_FIELD(OnMaxHealthChange);
    ENGINE_FIELD(EnableOnReviveEvent);
    ENGINE_FIELD(OnRevive);
}

void HealthyEvents::RemoveListener(const Engine::Tracked* listener) {
    // The events take different arguments, so they are gathered through their common base. An
    // event left out of this list would keep its listener after the unhooking.
    const std::initializer_list<Engine::EventBase*> all = {
        &OnInitialize,         &OnAboutToDie,      &OnDeath,       &OnAboutToTakeDamage1,
        &OnAboutToTakeDamage2, &OnTakenDamage,     &OnAboutToHeal, &OnHeal,
        &OnHealthChange,       &OnMaxHealthChange, &OnRevive};
    for (Engine::EventBase* event : all)
        event->Remove(listener);
}

}
