// The perks that act on the player. In a scene whose player lacks what one needs, it waits for the next scene.
#pragma once

#include "core/formulas/FormulasContainer.h"
#include "core/utilities/NumberRelation.h"
#include "levels/perks/Perk.h"

namespace PavroKit {
class ValueManipulator;
namespace CharacterControls {
class Ability;
}
namespace RPG {
class Equipment;
class Stat;
}
}

namespace PavroKit::Roguelike {

/// Equips an ability, performs it once, and keeps its level at the perk's. Its texts and icons are the ability's.
class AbilityPerk final : public Perk {
    ENGINE_TYPE(AbilityPerk, Perk);

public:
    std::string OfferDisplayName() const override;
    std::string OfferDescription() const override;
    std::string AppliedDisplayName() const override;
    std::string AppliedDescription() const override;

    Ref<Engine::Sprite> GetLoadedOfferIcon() const override { return IconAt(AppliesCount() + 1); }
    Ref<Engine::Sprite> GetLoadedAppliedIcon() const override { return IconAt(AppliesCount()); }
    void LoadIcons() override;
    void ReleaseIcons() override;

protected:
    void OnInitialize() override;
    void OnApplied() override;
    void OnSceneLoad() override { OnApplied(); }

private:
    Ref<Engine::Sprite> IconAt(int level) const;

    Ref<CharacterControls::Ability> ability;
};

/// Puts a piece of equipment on the player, whose level or rarity may follow the perk's level. A reset leaves it on.
class EquipmentPerk final : public IdentifiablePerk {
    ENGINE_TYPE(EquipmentPerk, IdentifiablePerk);

public:
    enum class AppliesEffect { DoNothing = 0, IncreaseLevel = 1, IncreaseRarity = 2 };

protected:
    void OnInitialize() override;
    void OnApplied() override;
    void OnSceneLoad() override;
    void OnResetSavedData() override;

private:
    void MatchLevel(RPG::Equipment& piece) const;

    Ref<RPG::Equipment> equipment;
    AppliesEffect appliesEffect = AppliesEffect::IncreaseLevel;

    /// The instance on this scene's player.
    Ref<RPG::Equipment> equippedEquipment;
};

/// Changes the player's stats by amounts that follow the perk's level.
class StatManipulatorPerk final : public IdentifiablePerk {
    ENGINE_TYPE(StatManipulatorPerk, IdentifiablePerk);

public:
    struct Manipulator {
        ENGINE_RECORD(Manipulator);

        Ref<RPG::Stat> stat;
        NumberOperation operation = NumberOperation::Add;
        FormulasContainer valueAtLevel;
        bool isExtra = false;
    };

protected:
    void OnInitialize() override;
    void OnApplied() override;
    void OnSceneLoad() override { OnApplied(); }
    void OnResetSavedData() override;

private:
    std::vector<Manipulator> manipulators;

    /// One for each of `manipulators`; every new player gets the same ones.
    std::vector<std::shared_ptr<ValueManipulator>> valueManipulators;
};

}
