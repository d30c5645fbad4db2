/*
 * Runs a small state machine for each star: shown, hiding, hidden, showing and round again, with a
 * random duration for each stage. One clock is shared, and each star adds its own offset to it.
 * Only the two moving stages write to the image; in the others it keeps what the last step left.
 */
#include "presentation/decorations/StarField.h"

#include "engine/math/Random.h"
#include "engine/ui/Image.h"

namespace PavroKit {

using Engine::Random;

ENGINE_DESCRIBE(StarField) {
    ENGINE_FIELD(stars);
    ENGINE_FIELD(motionType);
    ENGINE_FIELD(useUnscaledTime);
    ENGINE_FIELD(hideDuration);
    ENGINE_FIELD(showDuration);
    ENGINE_FIELD(hiddenDuration);
    ENGINE_FIELD(shownDuration);
    ENGINE_FIELD(easing);
    ENGINE_FIELD(hiddenValue);
}

void StarField::OnCreated() {
    // The opacity is read before any fading, so it stays the peak that the star returns to.
    for (const auto& star : stars)
        if (star)
            starsData.push_back({.star = star,
                                 .normalOpacity = star->Alpha(),
                                 .timeOffset = static_cast<float>(Random::Range(0, 10)),
                                 .state = Random::Value() > 0.5f ? StarState::Shown : StarState::Hidden});
}

void StarField::FrameUpdate() {
    time += Time::Delta(useUnscaledTime);
    for (StarData& data : starsData)
        if (data.star)
            Advance(data);
}

void StarField::Advance(StarData& data) const {
    const float curTime = data.timeOffset + time;
    const bool over = curTime > data.stateEndTime;
    // Once the time is over, progress is exactly 1 and is applied before the state changes, so a
    // star reaches its end value even after a long frame. Hiding from 2 to 3, it gets 0.5 at 2.5
    // and 0 at 3.02.
    const float progress = over ? 1 : Math::InverseLerp(data.stateStartTime, data.stateEndTime, curTime);
    if (data.state == StarState::Showing)
        Apply(data, progress);
    else if (data.state == StarState::Hiding)
        Apply(data, 1 - progress);
    if (!over)
        return;

    const auto switchTo = [&](StarState state, const FloatRange& duration) {
        data.state = state;
        // Counted from now, not from the planned end, so a star changes state at most once a
        // frame.
        data.stateStartTime = curTime;
        data.stateEndTime = curTime + duration.GetRandomValue();
    };
    switch (data.state) {
    case StarState::Shown: return switchTo(StarState::Hiding, hideDuration);
    case StarState::Hiding: return switchTo(StarState::Hidden, hiddenDuration);
    case StarState::Hidden: return switchTo(StarState::Showing, showDuration);
    case StarState::Showing: return switchTo(StarState::Shown, shownDuration);
    }
}

void StarField::Apply(const StarData& data, float t) const {
    const float eased = MotionFormulas::GetEaseFloat(t, easing);
    // Inside the class MotionType means the nested Fade or Scale, not the easing type. A shown
    // star has scale 1, or its own opacity: from 0.2 to 0.8, an eased 0.5 gives 0.5.
    if (motionType == MotionType::Scale)
        data.star->Owner()->SetLocalScale(Vec3(Math::LerpUnclamped(hiddenValue, 1, eased)));
    else
        data.star->SetAlpha(Math::LerpUnclamped(hiddenValue, data.normalOpacity, eased));
}

}
