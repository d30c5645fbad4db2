#pragma once

#include "combat/health/bar/HealthBar.h"
#include "core/easing/Easing.h"
#include "core/influences/ControlReceiver.h"

namespace Engine {
class Label;
class Rect;
}

namespace PavroKit::MotionFactory {
class VisibilityMotionController;
}

namespace PavroKit::Healthies {

class ShieldModule;

/// A second slider that trails the bar, and so shows how much a hit took.
class BarCatcherModule final : public HealthBarModule {
    ENGINE_TYPE(BarCatcherModule, HealthBarModule);

    bool IsSetUp() const override { return bool(catcherSlider); }
    void OnHooked() override;
    void OnHealthyInitialized() override;
    void OnHealthUpdated(float health, float maxHealth);
    Routine Catch(float target);

    float catchingDuration = 0.25f;
    EasingType catchEasing;
    Ref<Engine::Slider> catcherSlider;

    RoutineHandle catching;
};

/// Widens the bar with the maximum health.
class ExpandingModule final : public HealthBarModule {
    ENGINE_TYPE(ExpandingModule, HealthBarModule);

    bool IsSetUp() const override { return bool(expandingBar); }
    void OnHealthyInitialized() override;
    void OnMaxHealthChange();
    Routine Expand();
    float TargetWidth() const;
    void SetWidth(float width);

    Ref<Engine::Rect> expandingBar;
    float widthPerOneHP = 0;
    float maxWidth = 0;
    float expandingDuration = 0.5f;
    EasingType expandingType;
    /// Shown while the bar grows or shrinks.
    Ref<MotionFactory::VisibilityMotionController> expandingMotionController;

    RoutineHandle expanding;
};

/// Covers the health with a shield while the `ShieldModule` has points. Only the number tells how many.
class HealthBarShieldModule final : public HealthBarModule {
    ENGINE_TYPE(HealthBarShieldModule, HealthBarModule);

    bool IsSetUp() const override { return groupMotionController && shieldValueTXT && shieldBar; }
    void OnHooked() override;
    void OnUnhooked() override;

    void ShowShield();
    void HideShield();
    void ShowValue(float shield);
    void OnHealthChange();

    Ref<MotionFactory::VisibilityMotionController> groupMotionController;
    Ref<Engine::Label> shieldValueTXT;
    Ref<Engine::Slider> shieldBar;

    Ref<ShieldModule> shieldModule;
};

/// Writes the health that the bar draws: "13", or "13/100".
class NumbersModule final : public HealthBarModule {
    ENGINE_TYPE(NumbersModule, HealthBarModule);

    bool IsSetUp() const override { return bool(numberTXT); }
    void OnHooked() override;
    void OnHealthUpdated(float health, float maxHealth);
    std::string Written(float number) const;

    bool displayMaxHealth = false;
    /// Upwards, so that the living never show 0.
    bool roundToInt = true;
    Ref<Engine::Label> numberTXT;

    std::string text;
};

/// Hides the bar while any hider is held.
class VisibilityModule final : public HealthBarModule {
    ENGINE_TYPE(VisibilityModule, HealthBarModule);

public:
    // `instant` counts only for the first hider to come and the last to go.
    void AddHider(std::string_view hiderID, bool instant);
    void RemoveHider(std::string_view hiderID, bool instant);

private:
    bool IsSetUp() const override { return bool(motionController); }
    void OnHealthyInitialized() override;
    void OnDeath();
    void OnRevive();

    bool IsHiddenByDeath() const;
    void Hide();
    void Show();

    bool hideWhileDead = true;
    Ref<MotionFactory::VisibilityMotionController> motionController;

    ControlReceiver hideControllers{{this, &VisibilityModule::Hide}, nullptr, {this, &VisibilityModule::Show}};
    bool nextSwitchIsInstant = false;
};

}
