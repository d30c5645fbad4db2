/*
 * Guards the life of an action with one flag, `isPerforming`. It is set when an input is accepted,
 * and cleared either by `CompletePerformance`, which calls `completed`, or by an interrupt order,
 * which does not.
 */
#include "combat/weapons/WeaponAction.h"

#include "combat/weapons/Weapon.h"
#include "core/utilities/Annotations.h"

namespace PavroKit::Weaponry {

ENGINE_DESCRIBE(WeaponAction) {}

void WeaponAction::Initialize(Ref<Weapon> owningWeapon) {
    weapon = std::move(owningWeapon);
    bodyRotationModule = weapon->BodyRotationModule();
    OnInitialize();
}

bool WeaponAction::CanPerform() {
    if (isPerforming)
        Engine::Log::Info("Aready performing, can't perform again.", weapon.Get());
    return !isPerforming;
}

bool WeaponAction::PerformanceInputDown() {
    if (!CanPerform())
        return false;
    // Set first, so that an action which completes within `StartPerformance` still counts as
    // performing and reports its completion.
    isPerforming = true;
    StartPerformance();
    return true;
}

bool WeaponAction::InterruptPerformanceOrder() {
    if (!isPerforming)
        return false;
    InterruptPerformance();
    isPerforming = false;
    return true;
}

void WeaponAction::CompletePerformance() {
    // The flag is cleared before the callback runs, so the callback may start the next
    // performance. A completion that arrives after an interrupt does nothing.
    if (std::exchange(isPerforming, false))
        completed();
}

ENGINE_DESCRIBE(WeaponActionsContainer) {
    ENGINE_FIELD(actions);
    type.ShortForm("actions");
    type.Annotate(PolymorphicListContainerAttribute{"actions", true, "Action", "Actions", 1});
}

ENGINE_DESCRIBE(WeaponActionCategory) {
    ENGINE_FIELD(categoryName);
    ENGINE_FIELD(actionContainer);
}

}
