/*
 * Tweens its own rectangle onto a target rectangle, chosen by index from a list or passed in
 * directly. Both ways end in the same overload, which sets the anchors before the first move and
 * hands the previous tween on to the next.
 */
#include "presentation/controls/RectToRect.h"

#include "presentation/layout/RectUtilities.h"
#include "presentation/tweens/KTweener.h"

namespace PavroKit {

ENGINE_DESCRIBE(RectToRect) {
    ENGINE_FIELD(rectsPlaces);
    ENGINE_FIELD(easingType);
    ENGINE_FIELD(duration);
    ENGINE_FIELD(useUnscaledTime);
    ENGINE_FIELD(defaultPlace);
    type.Method("GoToRect", [](RectToRect& self, int rectIndex) { self.GoToRect(rectIndex); });
    ENGINE_METHOD(GoToNextRect);
    ENGINE_METHOD(RecatchCurrentRect);
}

void RectToRect::Initialize() {
    RectTransformExtentions::SetAnchorsSoft(GetRect(), Vec2(0.5f), Vec2(0.5f));
    initialized = true;
}

void RectToRect::OnStarted() {
    if (!initialized)
        Initialize();
    // Checked here so that -1, meaning no default, passes without the error that GoToRect logs.
    if (HasPlace(defaultPlace))
        GoToRect(defaultPlace, 0);
}

void RectToRect::OnDisabled() {
    if (myTween && myTween->IsPlaying())
        myTween->Stop();
}

void RectToRect::GoToRect(int rectIndex, float customDuration) {
    if (!HasPlace(rectIndex))
        return Engine::Log::Error(fmt::format("There is no place {} to move to.", rectIndex), this);

    // Set as the move begins, so GoToNextRect called midway counts from the destination. A move to
    // a rectangle passed in directly leaves it unchanged.
    curPlacement = rectIndex;
    GoToRect(rectsPlaces[rectIndex], customDuration);
}

void RectToRect::GoToRect(const Ref<Engine::Rect>& targetRect, float customDuration) {
    if (!initialized)
        Initialize();
    myTween = KTweeners::KTweener::RTAdaptRect(myTween, GetRect(), targetRect, customDuration, nullptr);
    myTween->SetEasingType(easingType).SetUnscaledTimeUsage(useUnscaledTime);
}

void RectToRect::GoToNextRect() {
    // Three places give 0, 1, 2, 0.
    GoToRect(curPlacement + 1 < std::ssize(rectsPlaces) ? curPlacement + 1 : 0);
}

}
