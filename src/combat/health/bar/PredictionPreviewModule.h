#pragma once

#include "combat/health/bar/HealthBar.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit::MotionFactory {
class VisibilityMotionController;
}

namespace PavroKit::Healthies {

class ShieldModule;

enum class HealthChangeType { Damage = 0, Heal = 1, Shield = 2 };

/// One change that has not happened yet.
struct HealthChangeData {
    std::string previewerId;
    HealthChangeType changeType = HealthChangeType::Damage;
    float value = 0;
};

/// Shows on the bar what a list of pending changes would do, and keeps that up to date while the real values move.
class PredictionPreviewModule final : public HealthBarModule {
    ENGINE_TYPE(PredictionPreviewModule, HealthBarModule);

public:
    /// The changes apply in list order.
    void StartPreview(std::vector<HealthChangeData> changes);
    void EndPreview();

private:
    struct Prediction {
        float health;
        /// Goes below 0, so that the whole of an overkill can be shown.
        float unboundedHealth;
        float shield;
        float shieldGained = 0;
    };

    bool IsSetUp() const override;
    void OnInitialize() override;
    void OnHooked() override;
    void OnUnhooked() override;

    void QueueRefresh();
    Routine RefreshAtEndOfFrame();

    Prediction Predict() const;
    void ShowPrediction();
    void ShowHealth(float health);
    void ShowShield(float shield, bool visible);
    Color NumberColor(float now, float predicted) const;
    float CurrentShield() const;

    Ref<Engine::Slider> bar;
    Ref<Engine::Image> barFill;
    Ref<Engine::Slider> barCatcher;
    Ref<Engine::Image> barCatcherFill;
    Ref<Engine::Label> number;
    Ref<Engine::Label> changeNumber;
    Ref<MotionFactory::VisibilityMotionController> shieldMotionController;
    Ref<Engine::Label> shieldNumber;
    Ref<Engine::Slider> shieldbar;

    // The two fills take their damage colours for every preview, also that of a heal.
    Color barDamagePreviewColor;
    Color barCatcherDamagePreviewColor;
    Color numberDamagePreviewColor;
    Color barHealPreviewColor;
    Color barCatcherHealPreviewColor;
    Color numberHealPreviewColor;

    Color barNormalColor;
    Color barCatcherNormalColor;
    Color numberNormalColor;
    Ref<ShieldModule> shieldModule;
    bool isPreviewing = false;
    std::vector<HealthChangeData> currentChanges;
    RoutineHandle refreshing;
};

}
