/*
 * Keeps one slot of the interface in step with an ability. `SetAbility` lets go of the old
 * ability, shows the state of the new one and then listens to it. From then on its events switch
 * the containers and refresh the charges, while `FrameUpdate` draws the running cooldown. The two
 * sides share `cooldownActive` and `hasUsableCharges`, which say whether to draw and on which
 * indicator.
 */
#include "combat/abilities/AbilityUISlot.h"

#include "combat/abilities/Ability.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace PavroKit::CharacterControls {

namespace {

void Show(const Ref<SceneObject>& part, bool shown) {
    if (part)
        part->SetActive(shown);
}

}

ENGINE_DESCRIBE(AbilityUISlot) {
    ENGINE_FIELD(icon);
    ENGINE_FIELD(cooldownContainer);
    ENGINE_FIELD(cooldownWithoutChargesContainer);
    ENGINE_FIELD(cooldownWithChargesContainer);
    ENGINE_FIELD(cooldownIndicatorWithoutCharges);
    ENGINE_FIELD(cooldownIndicatorWithCharges);
    ENGINE_FIELD(cooldownText);
    ENGINE_FIELD(chargesContainer);
    ENGINE_FIELD(chargesCounter);
    ENGINE_METHOD(SetAbility);
}

void AbilityUISlot::SetAbility(const Ref<Ability>& newAbility) {
    if (newAbility == ability)
        return;
    // Comes before the assignment, since `Unhook` works on the ability that is still in the field.
    Unhook();
    ability = newAbility;

    // The null check has to come first, because `ContainsCharges` dereferences the ability.
    Show(chargesContainer, ability && ContainsCharges());
    // The ability may arrive in the middle of a cooldown, whose start event has already passed, so
    // its state is asked for here.
    ShowCooldown(ability && ability->IsOnCooldown());
    if (ability) {
        RefreshCharges();
        Hook();
    }
    // Follows `Hook`, which makes the call to load the icons. An empty slot gets a null sprite.
    if (icon)
        icon->SetSprite(ability ? ability->GetLoadedIcon(1) : nullptr);
}

void AbilityUISlot::Hook() {
    ability->LoadIcons();
    ability->OnPerformed.Add(this, &AbilityUISlot::OnPerformed);
    ability->OnStartedCooldown.Add(this, &AbilityUISlot::EnterCooldown);
    ability->OnFinishedCooldown.Add(this, &AbilityUISlot::LeaveCooldown);
}

void AbilityUISlot::Unhook() {
    if (!ability)
        return;
    ability->ReleaseIcons();
    ability->OnPerformed.Remove(this);
    ability->OnStartedCooldown.Remove(this);
    ability->OnFinishedCooldown.Remove(this);
}

bool AbilityUISlot::ContainsCharges() const {
    // An ability with a single charge counts as having none to display, so its counter stays
    // hidden.
    return ability->TotalCharges() > 1;
}

void AbilityUISlot::OnPerformed() {
    if (ContainsCharges())
        RefreshCharges();
}

// With 2 of 3 charges left the counter reads "2" and the container for usable charges is shown; at
// 0 of 3 it reads "0" and the other one is shown.
void AbilityUISlot::RefreshCharges() {
    if (ContainsCharges() && chargesCounter)
        chargesCounter->SetText(std::to_string(ability->RemainingCharges()));
    hasUsableCharges = ability->RemainingCharges() > 0;
    Show(cooldownWithChargesContainer, hasUsableCharges);
    Show(cooldownWithoutChargesContainer, !hasUsableCharges);
}

void AbilityUISlot::LeaveCooldown() {
    ShowCooldown(false);
    RefreshCharges();
}

void AbilityUISlot::ShowCooldown(bool shown) {
    // The flag also gates `FrameUpdate`, so a hidden cooldown costs no drawing work.
    cooldownActive = shown;
    Show(cooldownContainer, shown);
}

void AbilityUISlot::FrameUpdate() {
    if (!cooldownActive || !ability)
        return;
    // The fill is the share still to wait: 3 left of a cooldown of 12 gives 0.25, and it shrinks
    // towards 0.
    if (const auto& indicator = hasUsableCharges ? cooldownIndicatorWithCharges : cooldownIndicatorWithoutCharges)
        indicator->SetFillAmount(ability->RemainingCooldown() / ability->Cooldown());
    if (cooldownText)
        cooldownText->SetText(Engine::Format::Number(ability->RemainingCooldown(), "N1"));
}

}
