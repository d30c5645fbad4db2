#include "presentation/layout/ScrollDynamicMask.h"

#include "core/easing/Easing.h"
#include "core/logging/PavroDebugger.h"
#include "core/routines/CompactCouroutines.h"
#include "engine/ui/ScrollView.h"

namespace PavroKit {

ENGINE_DESCRIBE(ScrollDynamicMask) {
    ENGINE_FIELD(fadedPadding);
    ENGINE_FIELD(normalPadding);
    ENGINE_FIELD(fadeDuration);
}

void ScrollDynamicMask::OnCreated() {
    scrollRect = GetComponent<Engine::ScrollView>();
    if (scrollRect)
        scrollRect->onValueChanged.Add(this, &ScrollDynamicMask::OnScrolled);
    else
        PavroDebugger::Log("Scroll Dynamic Mask", "The object has no scroll view, the mask will not work.",
                           LogType::Error, Owner().Get());
}

void ScrollDynamicMask::OnEnabled() {
    if (scrollRect)
        OnScrolled(scrollRect->NormalizedPosition());
}

void ScrollDynamicMask::OnScrolled(Vec2 position) {
    SetFaded(Right, position.x < 1);
    SetFaded(Left, position.x > 0);
    SetFaded(Top, position.y < 1);
    SetFaded(Bottom, position.y > 0);
}

void ScrollDynamicMask::SetFaded(Edge edge, bool faded) {
    EdgeState& state = edges[edge];
    if (std::exchange(state.faded, faded) == faded)
        return;

    const float start = Padding()[edge];
    const float target = (faded ? fadedPadding : normalPadding)[edge];
    state.change.Stop();
    state.change = CompactCouroutines::StartCompactCoroutine(this, 0, fadeDuration, true, [=, this](float t) {
        Engine::Vec4 sides = Padding();
        sides[edge] = Math::Lerp(start, target, MotionFormulas::EaseOut(t, 2));
        SetPadding(sides);
    });
}

}
