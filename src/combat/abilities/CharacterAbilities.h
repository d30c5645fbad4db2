#pragma once

#include "combat/abilities/AbilitiesContainer.h"
#include "combat/abilities/Ability.h"
#include "core/modules/IPavroPlayable.h"

namespace PavroKit {
class ExternalBlackboard;
}

namespace PavroKit::CharacterControls {

/// `External` is for a character that exists only once, such as the player.
enum class AbilitiesContainerTypeProperty { Internal = 0, External = 1 };

/// The host of a character's abilities: it ticks them on every physics step and runs their routines. It is ready at the
/// end of its first frame; whoever comes earlier waits for `OnInitialized`.
class CharacterAbilities : public Component, public IPavroPlayable {
    ENGINE_TYPE(CharacterAbilities, Component);

public:
    /// Gives the instance, which is new when `ability` is an asset.
    Ref<Ability> Equip(const Ref<Ability>& ability, std::string_view slot = {}, bool save = false,
                       const Callback<Ref<Ability>>& onBeforeActivate = nullptr);
    /// Takes the equipped instance, not its asset.
    bool Unequip(const Ref<Ability>& ability);
    bool IsEquipped(const Ref<Ability>& ability) { return AbilitiesContainer().IsEquipped(ability); }
    /// The first equipped instance with the id of that asset or instance, or none.
    Ref<Ability> TryGetEquippedAbility(const Ref<Ability>& ability) {
        return AbilitiesContainer().TryGetEquippedAbility(ability);
    }

    CharacterControls::AbilitiesContainer& AbilitiesContainer();
    const Ref<PavroActor>& Actor() const { return actor; }
    const std::vector<Ref<ExternalBlackboard>>& ExternalBlackboards() const { return externalBlackboards; }
    IPavroPlayable& Playable() { return *this; }
    bool IsInitialized() const { return isInitialized; }

    Event<>& OnInitialized() { return onInitialized; }
    /// With the instance and its slot.
    Event<Ref<Ability>, std::string_view>& OnAbilityEquipped() { return onAbilityEquipped; }
    /// With the asset, since the instance is gone.
    Event<Ref<Ability>>& OnAbilityUnquipped() { return onAbilityUnquipped; }

protected:
    void OnCreated() override;
    void OnStarted() override { StartRoutine(InitializeAtEndOfFrame()); }
    void PhysicsUpdate() override;
    void OnDestroyed() override;

    void OnPause() override { AbilitiesContainer().PauseEquippedAbilities(); }
    void OnResume() override { AbilitiesContainer().ResumeEquippedAbilities(); }

private:
    Routine InitializeAtEndOfFrame();

    AbilitiesContainerTypeProperty abilitiesContainerType = AbilitiesContainerTypeProperty::Internal;
    Ref<ExternalAbilitiesContainer> externalAbilitiesContainer;
    CharacterControls::AbilitiesContainer internalAbilitiesContainer;
    std::vector<Ref<ExternalBlackboard>> externalBlackboards;
    Event<> onInitialized;
    Event<Ref<Ability>, std::string_view> onAbilityEquipped;
    Event<Ref<Ability>> onAbilityUnquipped;

    Ref<PavroActor> actor;
    bool isInitialized = false;
};

}
