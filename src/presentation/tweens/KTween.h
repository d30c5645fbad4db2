#pragma once

#include "core/easing/Easing.h"

namespace Engine {
class Rect;
}

namespace PavroKit::KTweeners {

/// Animates one value as a routine on a player component. Its caller keeps it in a `std::shared_ptr` and reuses it;
/// one that is dropped while it plays still runs to its end.
class KTween : public Engine::Tracked {
public:
    /// Starts nothing without an active player. The first step comes at the end of the frame, so settings and
    /// listeners that are added right after this call still count.
    void Play();
    /// Leaves the value where it is. Raises `OnTerminated` also when nothing was running.
    void Stop();
    bool IsPlaying() const { return routine.IsRunning(); }

    /// Applies an eased progress, which may overshoot.
    virtual void Scrub(float) {}

    Event<>& OnUpdated() { return onUpdated; }
    Event<>& OnCompleted() { return onCompleted; }
    Event<>& OnTerminated() { return onStopped; }

    const Ref<Component>& Player() const { return player; }
    void SetPlayer(Ref<Component> newPlayer) { player = std::move(newPlayer); }
    /// The component that ran it last.
    const Ref<Component>& PreviousPlayer() const { return previousPlayer; }
    void SetPreviousPlayer(Ref<Component> lastPlayer) { previousPlayer = std::move(lastPlayer); }

protected:
    virtual Routine Tweening();

    /// Readies it for another run: the listeners of the last one go, its delay, clock and easing stay.
    void Reset(float newDuration, Ref<Component> newPlayer);

    float delay = 0;
    bool useUnscaledTime = false;
    EasingType easingType{MotionType::Linear};

private:
    void Step(float t);

    float duration = 0;
    Ref<Component> player;
    Ref<Component> previousPlayer;
    Event<> onUpdated;
    Event<> onCompleted;
    Event<> onStopped;
    RoutineHandle routine;
};

template <class Self, class Value>
class ValueTween;

/// The setters that chain: `tween->SetDelay(1).SetOnCompleted({this, &Card::OnArrived})`.
template <class Self>
class FluentTween : public KTween {
public:
    Self& SetDelay(float seconds) {
        delay = seconds;
        return AsSelf();
    }
    Self& SetEasingType(EasingType easing) {
        easingType = std::move(easing);
        return AsSelf();
    }
    Self& SetUnscaledTimeUsage(bool unscaled) {
        useUnscaledTime = unscaled;
        return AsSelf();
    }

    // Each adds a listener.
    Self& SetOnUpdated(Callback<> action) { return Listen(OnUpdated(), std::move(action)); }
    Self& SetOnCompleted(Callback<> action) { return Listen(OnCompleted(), std::move(action)); }
    Self& SetOnTerminated(Callback<> action) { return Listen(OnTerminated(), std::move(action)); }

private:
    // Only the kind that it is written for, and the value tweens between, build one.
    friend Self;
    template <class, class>
    friend class ValueTween;

    FluentTween() = default;

    Self& AsSelf() { return static_cast<Self&>(*this); }
    Self& Listen(Event<>& event, Callback<> action) {
        event.Add(std::move(action));
        return AsSelf();
    }
};

/// A tween from one plain value to another.
template <class Self, class Value>
class ValueTween : public FluentTween<Self> {
public:
    void Construct(Value start, Value target, float seconds, Ref<Component> host = nullptr) {
        startValue = start;
        targetValue = target;
        this->Reset(seconds, std::move(host));
    }

    void Scrub(float t) override { curValue = Math::LerpUnclamped(startValue, targetValue, t); }
    const Value& CurValue() const { return curValue; }

private:
    // Only the kind that it is written for builds one.
    friend Self;

    ValueTween() = default;

    Value curValue{};
    Value startValue{};
    Value targetValue{};
};

class KTweenFloat final : public ValueTween<KTweenFloat, float> {
public:
    /// This listener stays through every `Construct`. It may take the new value.
    explicit KTweenFloat(Callback<float> listener) : onFloatUpdated(std::move(listener)) {}

    void Scrub(float t) override;

private:
    Callback<float> onFloatUpdated;
};

class KTweenColor final : public ValueTween<KTweenColor, Color> {
public:
    /// This listener stays through every `Construct`. It may take the new colour.
    explicit KTweenColor(Callback<Color> listener = {}) : onColorUpdated(std::move(listener)) {}

    void Scrub(float t) override;
    const Color& CurColor() const { return CurValue(); }

private:
    Callback<Color> onColorUpdated;
};

class KTweenVector3 final : public ValueTween<KTweenVector3, Vec3> {};

class KTweenQuaternion final : public ValueTween<KTweenQuaternion, Quat> {};

/// Brings one rectangle to cover another, also when that one moves meanwhile.
class KTweenRect final : public FluentTween<KTweenRect> {
public:
    void Construct(Ref<Engine::Rect> rect, Ref<Engine::Rect> target, float seconds, Ref<Component> host = nullptr);
    KTweenRect& SetControlScale(bool control);

    void Scrub(float t) override;

private:
    Ref<Engine::Rect> myRT;
    Ref<Engine::Rect> targetRT;
    bool controlScale = true;

    Vec2 startSizeDelta;
    Vec3 startPosition;
    Vec3 startLocalScale;
    Quat startRotation;
    /// Makes up for the two pivots lying at different points of the rectangle.
    Vec3 positionDiff;
};

}
