// The tasks that make the agent's doings seen: animation, particles and the shaking of the screen.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "core/graph/references/BlackboardGetters.h"
#include "engine/animation/Animator.h"

namespace Engine {
class ParticleEffect;
}

namespace PavroKit::AI3 {

/// Held unless `runForever` is off.
class AnimatorBoolSetterTask final : public TaskNode {
    ENGINE_TYPE(AnimatorBoolSetterTask, TaskNode);

    // Binds just the two getters; the bools below are plain values and need no binding.
    void OnInitialize() override { Bind(animatorParameterName, targetState); }
    void OnStart() override;
    // With the default, no update ever finishes the task, so it lasts until something else ends
    // it. With `runForever` off, its first update already succeeds.
    BTNodeState OnUpdate() override { return runForever ? BTNodeState::Running : BTNodeState::Success; }
    void OnEnd() override;

    BlackboardStringGetter animatorParameterName;
    BlackboardBoolGetter targetState{true};
    bool runForever = true;
    bool revertOnEnd = true;
};

class AnimatorTriggerSetterTask final : public InstantTask {
    ENGINE_TYPE(AnimatorTriggerSetterTask, InstantTask);

    void OnInitialize() override { Bind(animatorParameterName, targetState); }
    void OnStart() override;

    BlackboardStringGetter animatorParameterName;
    /// False resets the trigger.
    BlackboardBoolGetter targetState{true};
};

// Has no OnInitialize, since its settings are plain fields and not blackboard getters that would
// need binding.
class AnimatorCrossFadeStateTask final : public InstantTask {
    ENGINE_TYPE(AnimatorCrossFadeStateTask, InstantTask);

    void OnStart() override;

    Engine::AnimationId stateName;
    float normalizedTransitionDuration = 0.2f;
    float normalizedTimeOffset = 0;
    int layer = 0;
};

// Setup and start are final here, so a subclass can change just how long the task lasts and what
// happens when it ends.
class PlayParticleSystemTask : public TaskNode {
    ENGINE_TYPE(PlayParticleSystemTask, TaskNode);

protected:
    Ref<Engine::ParticleEffect> ps;

private:
    void OnInitialize() final;
    void OnStart() final;
    // Succeeds on the first update, without waiting for the effect to play out.
    BTNodeState OnUpdate() override { return BTNodeState::Success; }

    /// The component, not its object.
    BlackboardObjectGetter particles;
};

/// Held: the particles stop when it ends.
class PlayParticleSystemRunningTask final : public PlayParticleSystemTask {
    ENGINE_TYPE(PlayParticleSystemRunningTask, PlayParticleSystemTask);

    // Never succeeds, which keeps the task active until something outside ends it; only then does
    // OnEnd get its turn.
    BTNodeState OnUpdate() override { return BTNodeState::Running; }
    void OnEnd() override;
};

class ScreenShakeTaskNode final : public InstantTask {
    ENGINE_TYPE(ScreenShakeTaskNode, InstantTask);

    // Every setting is a getter, so all three have to be bound here.
    void OnInitialize() override { Bind(shakeDuration, shakeAmplitude, shakeFrequency); }
    void OnStart() override;

    BlackboardDynamicFloatGetter shakeDuration{0.35f};
    BlackboardDynamicFloatGetter shakeAmplitude{1};
    BlackboardDynamicFloatGetter shakeFrequency{1};
};

}
