/*
 * Computes where a camera must stand, or how wide it must see, to frame a rectangle, and moves it
 * there at once or over time. Requests arrive directly or through the global events, and moving,
 * shaking and flashing each keep their own routine handle. A move blends between two complete
 * shots, the current one and the one computed from the view. Shaking works around a position
 * stored at creation.
 */
#include "presentation/camera/KCamera.h"

#include "core/easing/Easing.h"
#include "core/routines/CompactCouroutines.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "presentation/motions/Interval.h"

namespace PavroKit::KUtilities {

namespace {

constexpr float shortestMove = 0.001f;
constexpr int easingPower = 2;

/// Which way the camera leaves a view's centre, along the view's right and up axes, for the pivot's edges to lie on
/// the screen's. The view faces the camera, so its right is the screen's left.
Vec2 ShiftOf(KCamera::Pivot pivot) {
    using enum KCamera::Pivot;
    switch (pivot) {
    case Top: return {0, -1};
    case Bottom: return {0, 1};
    case Left: return {1, 0};
    case Right: return {-1, 0};
    case TopLeft: return {1, -1};
    case TopRight: return {-1, -1};
    case BottomLeft: return {1, 1};
    case BottomRight: return {-1, 1};
    default: return {0, 0};
    }
}

}

ENGINE_DESCRIBE(KCamera) {
    ENGINE_FIELD(initialView);
    ENGINE_FIELD(camAdaptionType);
    ENGINE_FIELD(flasher);
    ENGINE_METHOD(CoverViewEditor);
    ENGINE_METHOD(Flash);
}

void KCamera::OnCreated() {
    camera = GetComponent<Engine::Camera>();
    // Must come before the resting position is read, so that shaking centres on the framed view
    // and not on the place in the scene file.
    if (initialView)
        CoverView(initialView, 0, 0);
    normalPos = Owner()->Position();

    GlobalCamMan::Initialize();
    GlobalCamMan::OnChangeView().Add(this, &KCamera::CoverView);
    GlobalCamMan::OnShake().Add(this, &KCamera::Shake);
    GlobalCamMan::OnFlash().Add(this, &KCamera::Flash);
}

void KCamera::CoverView(const Ref<KCameraView>& view, float delay, float duration, const Callback<>& onReachedView) {
    if (!camera || !view)
        return Engine::Log::Error(fmt::format("'{}' needs a camera and a view to frame.", Name()), this);

    covering.Stop();
    // Computed once, at the request: a view that moves during the delay or the move is not
    // followed.
    const Shot target = ShotOf(*view);
    const auto arrive = [this, target, onReachedView] {
        // Sets the exact target, so the result doesn't depend on where the last blended step fell.
        TakeShot(target);
        onReachedView();
    };
    // A cut with no delay happens inside this call, callback included. With a delay, even a zero
    // duration goes through the routine.
    if (delay <= 0 && duration <= shortestMove)
        return arrive();

    const auto move = [this, start = CurrentShot(), target](float t) {
        const float eased = MotionFormulas::EaseInOut(t, easingPower);
        TakeShot({Math::LerpUnclamped(start.position, target.position, eased),
                  Math::LerpUnclamped(start.rotation, target.rotation, eased),
                  Math::LerpUnclamped(start.fieldOfView, target.fieldOfView, eased)});
    };
    covering = CompactCouroutines::StartCompactCoroutine(this, delay, duration, false, move, nullptr, arrive);
}

KCamera::Shot KCamera::CurrentShot() const {
    return {Owner()->Position(), Owner()->Rotation(), camera->FieldOfView()};
}

KCamera::Shot KCamera::ShotOf(const KCameraView& view) const {
    const SceneObject& frame = *view.Owner();
    const Vec2 size = frame.LocalScale();
    const float aspect = camera->Aspect();
    const bool envelopes = view.CoveringType() == CoveringType::Envelope;
    // Picks the axis on which the view and the screen match exactly. A view of 8 by 4 has a ratio
    // of 2; on a screen of 1.6, `Envelope` fits the width and sees a height of 8 / 1.6 = 5, while
    // `FitInside` fits the height of 4 and sees a width of 6.4.
    const bool fitsWidth = envelopes ? aspect < size.x / size.y : aspect > size.x / size.y;
    const float visibleHeight = fitsWidth ? size.x / aspect : size.y;

    Shot shot = CurrentShot();
    shot.rotation = Math::LookRotation(-frame.Forward());
    float distance = Math::Distance(shot.position, frame.Position());
    // Solves the same triangle for either unknown. A height of 10 seen from 5 away needs 2 *
    // atan(5 / 5) = 90 degrees, and a field of 90 degrees needs a distance of 5 / tan(45) = 5.
    if (camAdaptionType == AdaptionType::FoV)
        shot.fieldOfView = Math::ToDegrees(2 * std::atan(visibleHeight / 2 / distance));
    else
        distance = visibleHeight / 2 / std::tan(Math::ToRadians(shot.fieldOfView / 2));

    // There is room to align the view only along the axis that does not fit exactly.
    const float side = fitsWidth ? ShiftOf(view.Pivot()).y : ShiftOf(view.Pivot()).x;
    // In the example of 8 by 4 seen at a height of 5, the slack is 1. A `Top` pivot moves the
    // camera down by half of it, so the picture reaches from -3 to 2, and 2 is the upper edge of
    // the view.
    const Vec3 slack = fitsWidth ? frame.Up() * std::abs(visibleHeight - size.y)
                                 : frame.Right() * std::abs(visibleHeight * aspect - size.x);
    if (side != 0 && !envelopes)
        Engine::Log::Error("FitInside is not developed yet!", this);
    else
        shot.position = frame.Position() + distance * frame.Forward() + side * slack / 2.f;
    return shot;
}

void KCamera::TakeShot(const Shot& shot) const {
    Owner()->SetPositionAndRotation(shot.position, shot.rotation);
    camera->SetFieldOfView(shot.fieldOfView);
}

void KCamera::Shake(float power, float duration) {
    shaking.Stop();
    shaking = StartRoutine(Shaking(power, duration));
}

Routine KCamera::Shaking(float power, float duration) {
    const auto jolt = [power] { return Engine::Random::Range(-power, power); };
    for (const Interval run(duration); run.IsRunning();) {
        // Each jolt starts from the resting position and not from the last jolt, so the offsets
        // don't add up and the camera can't drift.
        Owner()->SetPosition(normalPos + Vec3{jolt(), jolt(), jolt()});
        co_await Engine::NextFrame();
    }
    Owner()->SetPosition(normalPos);
}

void KCamera::Flash(const FlashData& data) {
    if (!flasher)
        return Engine::Log::Error(fmt::format("'{}' has no flasher.", Name()), this);
    // The new routine sets colour, alpha and activity afresh, so a flash cut off halfway leaves
    // nothing behind.
    flashing.Stop();
    flashing = StartRoutine(Flashing(data));
}

// Takes its own copy of the data, because the reference given to `Flash` may be gone by the next
// frame.
Routine KCamera::Flashing(FlashData data) {
    // Made transparent before it is activated, or the alpha of an earlier use could show for a
    // moment.
    flasher->SetColor(data.Color.WithAlpha(0));
    flasher->Owner()->SetActive(true);
    for (const Interval rise(data.ShowDuration); rise.IsRunning();) {
        flasher->SetAlpha(data.Power * rise.Progress());
        co_await Engine::NextFrame();
    }

    // The loop can end with its last step short of the peak, so the peak is set outright.
    flasher->SetAlpha(data.Power);
    if (data.VisibleDuration > 0)
        co_await Engine::Seconds(data.VisibleDuration);

    for (const Interval fade(data.HideDuration); fade.IsRunning();) {
        flasher->SetAlpha(data.Power * (1 - MotionFormulas::EaseIn(fade.Progress(), easingPower)));
        co_await Engine::NextFrame();
    }
    flasher->SetAlpha(0);
    flasher->Owner()->SetActive(false);
}

ENGINE_DESCRIBE(KCameraView) {
    ENGINE_FIELD(coveringType);
    ENGINE_FIELD(pivot);
    ENGINE_FIELD(distanceFromCam);
    type.Method<&KCameraView::AlignWithMainCam>("Align With Main Cam");
    type.Method<&KCameraView::AlignCamWithView>("Align Cam With View");
}

void KCameraView::AlignWithMainCam() {
    const Ref<Engine::Camera> main = Engine::Camera::Main();
    if (!main)
        return;
    const SceneObject& eye = *main->Owner();
    Owner()->SetPosition(eye.Position() + distanceFromCam * eye.Forward());
    // Turned against the camera's direction, because a view's forward axis points at its camera.
    Owner()->SetForward(-eye.Forward());
    // The scale is the full size of the picture: half sizes of 4 and 2.25 give a view of 8 by 4.5.
    Owner()->SetLocalScale(Vec3(2.f * main->HalfSizeAt(distanceFromCam), 1));
}

void KCameraView::AlignCamWithView() {
    const Ref<Engine::Camera> main = Engine::Camera::Main();
    // Does nothing unless the main camera's object carries a `KCamera`; otherwise the camera cuts
    // to this view without a move.
    if (const Ref<KCamera> kit = main ? main->GetComponent<KCamera>() : nullptr)
        kit->CoverViewEditor(this);
}

}
