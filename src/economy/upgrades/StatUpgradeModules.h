#pragma once

#include "combat/stats/Stat.h"
#include "combat/stats/ValueManipulator.h"
#include "core/formulas/FormulasContainer.h"
#include "economy/upgrades/UpgradeModule.h"

namespace PavroKit::RPG {

/// A step of either family that adds a manipulator to one of the player's stats.
template <class Family>
class StatUpgradeModule : public Family {
    ENGINE_TEMPLATE(StatUpgradeModule, Family) {
        ENGINE_FIELD(statIconIndex);
        ENGINE_FIELD(stat);
    }

public:
    std::string DisplayName() const override { return stat->DisplayName(); }
    std::string Description() const override { return description; }
    Ref<Engine::Sprite> LoadIcon() override;
    Ref<Engine::Sprite> LoadedIcon() const override { return loadedIcon; }
    void ReleaseIcon() override;

protected:
    void OnApply() override;
    void OnSceneLoaded() override { OnApply(); }

    /// "+25%", between the two texts, before the stat's name. `asPercentage` shows an added 0.25 so too.
    void Describe(bool asPercentage, std::string_view before = {}, std::string_view after = {});

    int statIconIndex = 1;
    Ref<Stat> stat;
    std::shared_ptr<ValueManipulator> manipulator = std::make_shared<ValueManipulator>();

private:
    std::string description;
    Ref<Engine::Sprite> loadedIcon;
};

extern template class StatUpgradeModule<NormalUpgradeModule>;
extern template class StatUpgradeModule<RepeatingUpgradeModule>;

/// Its manipulator is authored.
class NormalStatManipulatorUpgradeModule final : public StatUpgradeModule<NormalUpgradeModule> {
    ENGINE_TYPE(NormalStatManipulatorUpgradeModule, StatUpgradeModule);

    void OnInitialize() override { Describe(false); }
};

/// Its manipulator's value is a function of the cycle.
class RepeatingStatManipulatorUpgradeModule final : public StatUpgradeModule<RepeatingUpgradeModule> {
    ENGINE_TYPE(RepeatingStatManipulatorUpgradeModule, StatUpgradeModule);

public:
    std::string DisplayName() const override { return useStatName ? Base::DisplayName() : customName; }
    std::shared_ptr<RepeatingUpgradeModule> Clone(int recurrence) const override;

private:
    void OnInitialize() override;

    bool useStatName = true;
    std::string customName;
    NumberOperation operation = NumberOperation::Add;
    FormulasContainer valuePerRecurrence;
    bool isExtra = false;
};

}
