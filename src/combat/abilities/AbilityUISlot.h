/*
 * A component that shows one ability at a time, driven by listeners on that ability and, during a
 * cooldown, by the frame update.
 */
#pragma once

#include "core/Core.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit::CharacterControls {

class Ability;

/// Shows one ability's icon, cooldown and charges. Any of its parts may be left out.
class AbilityUISlot final : public Component {
    ENGINE_TYPE(AbilityUISlot, Component);

public:
    void SetAbility(const Ref<Ability>& newAbility);

protected:
    void FrameUpdate() override;
    // The ability may outlive the slot, and its events would otherwise still call into a destroyed
    // component.
    void OnDestroyed() override { Unhook(); }

private:
    void Hook();
    void Unhook();
    // Needs an ability to be set; it doesn't check.
    bool ContainsCharges() const;
    void OnPerformed();
    void RefreshCharges();
    void EnterCooldown() { ShowCooldown(true); }
    void LeaveCooldown();
    void ShowCooldown(bool shown);

    Ref<Engine::Image> icon;
    Ref<SceneObject> cooldownContainer;
    Ref<SceneObject> cooldownWithoutChargesContainer;
    Ref<SceneObject> cooldownWithChargesContainer;
    Ref<Engine::Image> cooldownIndicatorWithoutCharges;
    Ref<Engine::Image> cooldownIndicatorWithCharges;
    Ref<Engine::Label> cooldownText;
    Ref<SceneObject> chargesContainer;
    Ref<Engine::Label> chargesCounter;

    // Null for an empty slot. While set, it carries this slot's listeners, so replace it only
    // through `SetAbility`.
    Ref<Ability> ability;
    bool cooldownActive = false;
    // Written by `RefreshCharges` alone.
    bool hasUsableCharges = false;
};

}
