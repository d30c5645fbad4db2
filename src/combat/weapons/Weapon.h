#pragma once

#include "combat/weapons/WeaponAction.h"
#include "core/assets/PavroAsset.h"
#include "core/influences/ControlReceiver.h"
#include "engine/animation/AnimationController.h"

namespace Engine {
class Animator;
}

namespace PavroKit {
class PavroActor;
class ScriptableFloat;
}

namespace PavroKit::CharacterControls {
class CharacterAnimator;
class CharacterCombat;
class CharacterMotor;
}

namespace PavroKit::RPG {
class Equipment;
}

namespace PavroKit::Weaponry {

/// What a `CharacterCombat` equips. It follows four stats, knows its holder, and is off while any deactivator is held.
class Weapon : public Component {
    ENGINE_TYPE(Weapon, Component);

public:
    /// For the combat host, once the weapon is in its slot.
    void Initialize(Ref<CharacterControls::CharacterCombat> combat, Ref<PavroActor> holder, Ref<RPG::Equipment> piece);

    bool IsActive() const { return isActive; }
    void Activate();
    void Deactivate();
    void AddDeactivator(std::string_view id) { deactivators.AddController(id); }
    void RemoveDeactivator(std::string_view id) { deactivators.RemoveController(id); }

    void SetAggressiveState(bool aggressive);
    /// Asks the combat host, whose listeners may veto this one attack.
    bool CanAttack();
    /// None when there is no such category, or it is empty.
    WeaponAction* GetAction(int categoryIndex) const;
    /// Does nothing when the holder is not animated.
    void TriggerAnimation(Engine::AnimationId trigger) const;

    // All of these may be none.
    const Ref<CharacterControls::CharacterCombat>& CharacterCombat() const { return characterCombat; }
    const Ref<CharacterControls::CharacterMotor>& CharacterMotor() const { return characterMotor; }
    const Ref<CharacterControls::CharacterAnimator>& CharacterAnimator() const { return characterAnimator; }
    const Ref<CharacterControls::BodyRotationModule>& BodyRotationModule() const { return bodyRotationModule; }
    const Ref<Engine::AnimationController>& AnimatorController() const { return animatorController; }
    const Ref<RPG::Equipment>& Equipment() const { return equipment; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    virtual void OnDamageValueChange(float value) { curDamage = Math::RoundToInt(value); }
    virtual void OnAttackSpeedValueChange(float value) { curAttackCooldown = 1 / value; }
    virtual void OnCritChanceValueChange(float value) { curCritChance = value; }
    virtual void OnCritDamageValueChange(float value) { curCritDamage = value; }

    virtual void OnInitialize() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnAggressiveStateChanged([[maybe_unused]] bool aggressive) {}

    void AnimateAggressiveState(bool aggressive) const;

    Ref<PavroActor> holderActor;
    Ref<CharacterControls::CharacterCombat> characterCombat;
    Ref<CharacterControls::BodyRotationModule> bodyRotationModule;

    // The stat assets are held while it is enabled. A stat without an asset stays at 0.
    Ref<ScriptableFloat> damageSF;
    Ref<ScriptableFloat> attackSpeedSF;
    Ref<ScriptableFloat> critChanceSF;
    Ref<ScriptableFloat> critDamageSF;
    int curDamage = 0;
    float curAttackCooldown = 0;
    float curCritChance = 0;
    float curCritDamage = 0;

private:
    template <class Visit>
    void ForEachStat(Visit visit);
    void ApplyActiveState(bool active);
    Ref<Engine::Animator> Animator() const;

    std::vector<WeaponActionCategory> actionCategories;
    /// Animates the holder while this is its main weapon.
    Ref<Engine::AnimationController> animatorController;
    Engine::AnimationId aggressiveStateAnimatorBool = "Is Aggressive";
    PavroAsset<ScriptableFloat> damage;
    /// Attacks per second.
    PavroAsset<ScriptableFloat> attackSpeed;
    /// From 0 to 1.
    PavroAsset<ScriptableFloat> critChance;
    /// Multiplies the damage of a critical hit.
    PavroAsset<ScriptableFloat> critDamage;

    bool isActive = true;
    Ref<CharacterControls::CharacterMotor> characterMotor;
    Ref<CharacterControls::CharacterAnimator> characterAnimator;
    Ref<RPG::Equipment> equipment;
    ControlReceiver deactivators{{this, &Weapon::Deactivate}, nullptr, {this, &Weapon::Activate}};
};

}
