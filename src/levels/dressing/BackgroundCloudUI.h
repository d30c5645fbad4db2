#pragma once

#include "core/Core.h"
#include "core/easing/Ranges.h"

namespace Engine {
class Image;
class Sprite;
}

namespace PavroKit::GameTemplates::Action {

/// Lets the image on its object drift across the screen for ever, as another cloud on each crossing.
class BackgroundCloudUI final : public Component {
    ENGINE_TYPE(BackgroundCloudUI, Component);

    void OnStarted() override;
    void FrameUpdate() override;
    void StartCrossing(bool randomPlacement);

    /// In pixels per real second. Keep it low: a cloud that steps over its target does not come back.
    FloatRange speed{1, 3};
    FloatRange scale{0.8f, 1.2f};
    std::vector<Ref<Engine::Sprite>> sprites;

    Ref<Engine::Image> image;
    /// Negative to the left.
    float velocity = 0;
    Vec3 targetPosition;
};

}
