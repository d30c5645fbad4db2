#pragma once

#include "core/easing/Easing.h"

namespace PavroKit::MotionFactory {

/// Waits on either clock. A delay too short to matter is done at once.
Task WaitForDelay(float delay, bool useUnscaledTime, CancellationToken token);

/// Animates one property of one object over a duration. A motion controller owns it and plays it.
class Motion : public Engine::Described {
    ENGINE_TYPE(Motion, Engine::Described);

public:
    /// Kinds that animate the same property share a name, whatever their family.
    virtual std::string_view MotionName() const = 0;
    virtual bool IsReferenceAvailable() const = 0;
    bool IsPlaying() const { return isPlaying; }

    /// Plays once, and ends normally also when it is cancelled. An instant play calls no hook.
    virtual Task PlayAsync(bool inverted, bool useUnscaledTime, bool instant, CancellationToken token);

    /// Writes the value at the raw time `t`.
    void Seek(float t, bool inverted);
    /// Writes the value at an eased progress, which may overshoot. Without its object it writes nothing.
    virtual void SeekEased(float t) = 0;

    /// Lets the missing-reference error say where the motion is.
    void SetController(Component& newController);

protected:
    /// Before the delay.
    virtual void OnPlayStarting();
    /// After the delay.
    virtual void OnPlayStart() {}
    /// At the end, or once a cancel has been noticed.
    virtual void OnPlayCompleted() {}

    /// False, with an error, when there is no object to capture a value from.
    bool CanCapture() const;
    void LogError(std::string_view message, const Engine::Object* context = nullptr) const;

private:
    Task Animate(bool inverted, bool useUnscaledTime, CancellationToken token);

    float delay = 0;
    float duration = 0;
    EasingType easing;

    Ref<Component> controller;
    /// Of the controller's object and its nearest ancestors.
    std::vector<std::string> controllerNames;
    unsigned newestPlay = 0;
    bool isPlaying = false;
};

/// A motion of `Family` that reaches its object through `References`.
template <class Family, class References>
class MotionOf : public Family {
    ENGINE_TEMPLATE(MotionOf, Family) { ENGINE_FIELD(references); }

public:
    bool IsReferenceAvailable() const override { return references.IsAvailable(); }

protected:
    References references;
};

}
