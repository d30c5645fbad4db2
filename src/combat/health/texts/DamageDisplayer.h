#pragma once

#include "combat/health/HitInfo.h"
#include "combat/health/ITargetPoint.h"
#include "core/settings/SettingsModule.h"

namespace PavroKit {

class DamageText;

/// Shows hits as floating numbers, from pools that every scene load rebuilds.
class DamageDisplayer {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    static void DisplayDamageOnTarget(const ITargetPoint& target, const Healthies::HitInfo& hitInfo);
};

class DamageDisplayerSettings final : public SettingsModule {
    ENGINE_TYPE(DamageDisplayerSettings, SettingsModule);

public:
    int Priority() const override { return 11; }
    std::string_view Name() const override { return "Combat/Damage Displayer"; }
    std::string_view Description() const override { return "Displaying the number of damage taken by a healthy unit."; }

    bool Enabled = false;
    Ref<DamageText> DamageTextPrefab;
    Ref<DamageText> CriticalDamageTextPrefab;
    Ref<DamageText> MissDamageTextPrefab;
    /// The radius of the random offset from the target point.
    float SpawnRandomRange = 0.5f;
};

}
