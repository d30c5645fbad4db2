/*
 * Starts tweens on values and on the properties of scene objects, reusing the tween that the
 * caller passes in. Each start constructs the tween first, which clears its old listeners, then
 * adds the listener that writes the property, and only then plays it. Tweens without a player
 * share one persistent component, kept in a global state. Callers add their own listeners to the
 * returned tween, after the one that writes.
 */
#include "presentation/tweens/KTweener.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/EmptyComponent.h"
#include "engine/ui/Graphic.h"

namespace PavroKit::KTweeners {

namespace {

struct State {
    Ref<Component> tweenPlayer = EmptyComponent::CreatePersistent("KTweenPlayer");
};

// Passes the condition through, so that a caller can log and branch in one expression.
bool Require(bool present, std::string_view complaint) {
    if (!present)
        PavroDebugger::Log("KTweener", complaint, LogType::Error);
    return present;
}

constexpr std::string_view noColorTween = "You can't use null color tweens.";

/// Tweens the property of `object` that `get` reads and `set` writes.
template <auto get, auto set, class Tween, class Holder, class Value>
std::shared_ptr<Tween> TweenProperty(std::shared_ptr<Tween> tween, const Ref<Holder>& object, Value target,
                                     float duration, const Ref<Component>& player) {
    if (!tween)
        tween = std::make_shared<Tween>();
    // The start value is read here, at the call and before any delay, so `object` must exist by
    // now. A scale tween from 1 to 2 that is replaced at 1.4 goes on from 1.4 without a jump.
    tween->Construct(std::invoke(get, *object), target, duration, player);
    // The listener lives inside the tween's own event, so it refers to the tween by plain
    // reference; a `shared_ptr` would make the tween keep itself alive. It has to be added after
    // `Construct`, which removes all listeners.
    tween->OnUpdated().Add([&running = *tween, object] {
        // The object may be destroyed while the tween runs on a player that outlives it.
        if (object)
            std::invoke(set, *object, running.CurValue());
    });
    KTweener::PlayTween(*tween);
    return tween;
}

}

// Asking for the global state is enough to create the shared player.
void KTweener::Initialize() {
    Engine::Global<State>();
}

void KTweener::PlayTween(KTween& tween) {
    // `Stop` raises `OnTerminated`, so listeners hear of a restart when this is called directly on
    // a playing tween. On the way through `Construct` they are already gone, and a reused tween is
    // cut off without telling them.
    if (tween.IsPlaying())
        tween.Stop();
    // `Construct` overwrites the player, with none if the caller gave none, so the shared one is
    // filled in again at each start.
    if (!tween.Player())
        tween.SetPlayer(Engine::Global<State>().tweenPlayer);
    tween.Play();
}

// Writes to no object: the value reaches the caller through the listener that the tween was built
// with, which is why a tween has to be passed in.
KTweener::FloatTween KTweener::FloatChange(FloatTween tween, float value, float target, float duration, Player player) {
    if (Require(tween != nullptr, "You can't use null float tweens.")) {
        tween->Construct(value, target, duration, player);
        PlayTween(*tween);
    }
    return tween;
}

KTweener::ColorTween KTweener::ChangeColor(ColorTween tween, Color color, Color target, float duration, Player player) {
    if (Require(tween != nullptr, noColorTween)) {
        tween->Construct(color, target, duration, player);
        PlayTween(*tween);
    }
    return tween;
}

KTweener::ColorTween KTweener::ChangeImageColor(ColorTween tween, const Ref<Engine::Graphic>& image, Color target,
                                                float duration, Player player) {
    // Checked here because `TweenProperty` would quietly make a new tween instead.
    if (!Require(tween != nullptr, noColorTween))
        return nullptr;
    return TweenProperty<&Engine::Graphic::Color, &Engine::Graphic::SetColor>(std::move(tween), image, target, duration,
                                                                              player);
}

KTweener::VectorTween KTweener::Scale(VectorTween tween, Object trans, Vec3 target, float duration, Player player) {
    return TweenProperty<&SceneObject::LocalScale, &SceneObject::SetLocalScale>(std::move(tween), trans, target,
                                                                                duration, player);
}

KTweener::VectorTween KTweener::Move(VectorTween tween, Object trans, Vec3 target, float duration, Player player) {
    return TweenProperty<&SceneObject::Position, &SceneObject::SetPosition>(std::move(tween), trans, target, duration,
                                                                            player);
}

KTweener::VectorTween KTweener::MoveLocal(VectorTween tween, Object trans, Vec3 target, float duration, Player player) {
    return TweenProperty<&SceneObject::LocalPosition, &SceneObject::SetLocalPosition>(std::move(tween), trans, target,
                                                                                      duration, player);
}

// The three angles are blended as plain numbers: from 350 to 10 the tween passes 180 at its half,
// instead of crossing 0. `Rotate` blends quaternions instead.
KTweener::VectorTween KTweener::Euler(VectorTween tween, Object trans, Vec3 target, float duration, Player player) {
    return TweenProperty<&SceneObject::EulerAngles, &SceneObject::SetEulerAngles>(std::move(tween), trans, target,
                                                                                  duration, player);
}

// Blends angles one by one as `Euler` does, but relative to the parent.
KTweener::VectorTween KTweener::EulerLocal(VectorTween tween, Object trans, Vec3 target, float duration,
                                           Player player) {
    return TweenProperty<&SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles>(std::move(tween), trans,
                                                                                            target, duration, player);
}

KTweener::RotationTween KTweener::Rotate(RotationTween tween, Object trans, Quat target, float duration,
                                         Player player) {
    return TweenProperty<&SceneObject::Rotation, &SceneObject::SetRotation>(std::move(tween), trans, target, duration,
                                                                            player);
}

KTweener::RotationTween KTweener::RotateLocal(RotationTween tween, Object trans, Quat target, float duration,
                                              Player player) {
    return TweenProperty<&SceneObject::LocalRotation, &SceneObject::SetLocalRotation>(std::move(tween), trans, target,
                                                                                      duration, player);
}

// Needs no listener that writes a property, since `KTweenRect::Scrub` sets size, position, scale
// and rotation itself.
KTweener::RectTween KTweener::RTAdaptRect(RectTween tween, const Ref<Engine::Rect>& rt,
                                          const Ref<Engine::Rect>& targetRT, float duration, Player player) {
    if (!tween)
        tween = std::make_shared<KTweenRect>();
    tween->Construct(rt, targetRT, duration, player);
    PlayTween(*tween);
    return tween;
}

}
