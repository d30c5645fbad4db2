#pragma once

#include "core/easing/Easing.h"
#include "engine/ui/Rect.h"

namespace PavroKit {

namespace KTweeners {
class KTweenRect;
}

/// Moves its rectangle onto one of several others. Even a move that takes no time lands at the end of the frame.
class RectToRect final : public Engine::RectComponent {
    ENGINE_TYPE(RectToRect, RectComponent);

public:
    /// Anchors the rectangle to its parent's centre, where it is. The first move does this too.
    void Initialize();

    void GoToRect(int rectIndex) { GoToRect(rectIndex, duration); }
    void GoToRect(int rectIndex, float customDuration);
    void GoToRect(const Ref<Engine::Rect>& targetRect, float customDuration);
    /// After the last comes the first.
    void GoToNextRect();
    /// Moves back onto the current place, as after a change of layout.
    void RecatchCurrentRect() { GoToRect(curPlacement); }

private:
    void OnStarted() override;
    void OnDisabled() override;

    bool HasPlace(int index) const { return index >= 0 && index < std::ssize(rectsPlaces) && rectsPlaces[index]; }

    std::vector<Ref<Engine::Rect>> rectsPlaces;
    EasingType easingType;
    float duration = 1;
    bool useUnscaledTime = false;
    /// Taken at the start; -1 for none.
    int defaultPlace = 0;

    bool initialized = false;
    std::shared_ptr<KTweeners::KTweenRect> myTween;
    int curPlacement = 0;
};

}
