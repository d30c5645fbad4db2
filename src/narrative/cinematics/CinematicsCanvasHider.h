#pragma once

#include "core/Core.h"

namespace Engine {
class CanvasGroup;
class Raycaster;
}

namespace PavroKit {

namespace KTweeners {
class KTweenFloat;
}

/// Fades its canvas out, and keeps touches from it, for as long as a cinematic plays.
class CinematicsCanvasHider final : public Component {
    ENGINE_TYPE(CinematicsCanvasHider, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetShown(bool shown, bool instant);

    float hideDuration = 0.5f;
    bool disableGraphicsRaycaster = true;

    Ref<Engine::CanvasGroup> canvasGroup;
    Ref<Engine::Raycaster> canvasRayCaster;
    std::shared_ptr<KTweeners::KTweenFloat> alphaTween;
};

}
