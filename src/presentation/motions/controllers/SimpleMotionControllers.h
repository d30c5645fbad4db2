#pragma once

#include "presentation/motions/MotionContainers.h"
#include "presentation/motions/controllers/MotionController.h"

namespace PavroKit::MotionFactory {

enum class MotionWrapMode { Once = 0, Loop = 1, PingPong = 2 };

/// Plays one set of motions, on demand or whenever it is enabled.
class SimpleMotionController : public MotionController {
    ENGINE_TYPE(SimpleMotionController, MotionController);

public:
    /// Starts over when it is playing already.
    void Play();
    void Stop();
    bool IsPlaying() const { return isPlaying; }

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

    /// One pass.
    virtual Task PlayMotion(bool inverted, bool instant, CancellationToken token) = 0;
    /// Before the play delay.
    virtual void OnPlayStarting() {}
    /// After the play delay.
    virtual void OnPlayStart() {}

private:
    Task Playing(CancellationToken token);

    bool playOnEnable = true;
    float playDelay = 0;
    MotionWrapMode wrapMode = MotionWrapMode::Once;

    bool isPlaying = false;
};

/// Plays two-state motions together.
class StateToStateMotion final : public SimpleMotionController {
    ENGINE_TYPE(StateToStateMotion, SimpleMotionController);

    Task PlayMotion(bool inverted, bool instant, CancellationToken token) override;
    void OnPlayStarting() override;

    bool resetStateOnPlayStarting = true;
    TwoStatesMotionContainer motionsContainer;
};

/// Plays a sequence of key poses, always forwards.
class IdleMotion final : public SimpleMotionController {
    ENGINE_TYPE(IdleMotion, SimpleMotionController);

    void OnCreated() override { motionFrames.CaptureInitialState(); }
    Task PlayMotion(bool inverted, bool instant, CancellationToken token) override;

    TargetedMotionFrames motionFrames;
};

}
