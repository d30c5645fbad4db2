#pragma once

#include "presentation/tweens/KTween.h"

namespace Engine {
class Graphic;
}

namespace PavroKit::KTweeners {

/// Builds, reuses and starts tweens. Each call gives the tween that it started, without the listeners of its last run:
///
///     nudge = KTweener::Scale(nudge, Owner(), Vec3(1.1f), 0.2f);
///     nudge->SetEasingType({MotionType::EaseOut}).SetOnCompleted({this, &Card::OnNudged});
///
/// Without a `player` the tween runs on a global one, which outlives scenes; once its object is gone it writes nothing.
class KTweener {
public:
    using FloatTween = std::shared_ptr<KTweenFloat>;
    using ColorTween = std::shared_ptr<KTweenColor>;
    using VectorTween = std::shared_ptr<KTweenVector3>;
    using RotationTween = std::shared_ptr<KTweenQuaternion>;
    using RectTween = std::shared_ptr<KTweenRect>;
    using Object = const Ref<SceneObject>&;
    using Player = const Ref<Component>&;

    /// Start-up hook, before the first scene. An earlier use runs it on the spot.
    static void Initialize();

    /// Restarts a playing tween from its constructed values.
    static void PlayTween(KTween& tween);

    // These need a tween from the caller; without one they log an error and give none.
    static FloatTween FloatChange(FloatTween tween, float value, float target, float duration, Player player = {});
    static ColorTween ChangeColor(ColorTween tween, Color color, Color target, float duration, Player player = {});
    static ColorTween ChangeImageColor(ColorTween tween, const Ref<Engine::Graphic>& image, Color target,
                                       float duration, Player player = {});

    // These make a tween when they are given none.
    static VectorTween Scale(VectorTween tween, Object trans, Vec3 target, float duration, Player player = {});
    static VectorTween Move(VectorTween tween, Object trans, Vec3 target, float duration, Player player = {});
    static VectorTween MoveLocal(VectorTween tween, Object trans, Vec3 target, float duration, Player player = {});
    static VectorTween Euler(VectorTween tween, Object trans, Vec3 target, float duration, Player player = {});
    static VectorTween EulerLocal(VectorTween tween, Object trans, Vec3 target, float duration, Player player = {});
    static RotationTween Rotate(RotationTween tween, Object trans, Quat target, float duration, Player player = {});
    static RotationTween RotateLocal(RotationTween tween, Object trans, Quat target, float duration,
                                     Player player = {});
    static RectTween RTAdaptRect(RectTween tween, const Ref<Engine::Rect>& rt, const Ref<Engine::Rect>& targetRT,
                                 float duration, Player player = {});
};

}
