// The tasks that drive the actor's animation controller.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"
#include "engine/animation/Animator.h"

namespace PavroKit::CharacterControls {

/// Does nothing for an actor without a `CharacterAnimator`.
class AnimationTask : public AbilityTaskNode {
    ENGINE_TYPE(AnimationTask, AbilityTaskNode);

protected:
    Ref<Engine::Animator> animator;

private:
    void OnInitialize() override;
};

/// Held: it reverts the parameter when it ends. Without `keepRunning` it is instant, and leaves the parameter set.
class AnimatorBoolSetterNode final : public AnimationTask {
    ENGINE_TYPE(AnimatorBoolSetterNode, AnimationTask);

    void OnStart() override;
    BTNodeState OnUpdate() override { return keepRunning ? BTNodeState::Running : BTNodeState::Success; }
    void OnEnd() override;

    Engine::AnimationId boolName;
    bool targetValue = true;
    bool keepRunning = true;
};

class SetAnimationTriggerNode final : public AnimationTask {
    ENGINE_TYPE(SetAnimationTriggerNode, AnimationTask);

    void OnStart() override;

    Engine::AnimationId triggerName;
};

/// A task about one state of one layer.
class AnimationStateTask : public AnimationTask {
    ENGINE_TYPE(AnimationStateTask, AnimationTask);

protected:
    /// Advances the controller by this tick first, so that the answer is current.
    bool IsStatePlaying(bool mustNotBeInTransition) const;

    Engine::AnimationId stateName;
    int layer = 0;
};

/// Succeeds without a controller too.
class IsAnimationStatePlayingNode final : public AnimationStateTask {
    ENGINE_TYPE(IsAnimationStatePlayingNode, AnimationStateTask);

    BTNodeState OnUpdate() override;

    bool mustNotBeInTransition = true;
};

class PlayAnimationStateNode : public AnimationStateTask {
    ENGINE_TYPE(PlayAnimationStateNode, AnimationStateTask);

    void OnStart() override;

    float normalizedTransitionDuration = 0.25f;
};

/// Held, and can fade to another state when it ends.
class PlayAnimationStateRunningNode final : public PlayAnimationStateNode {
    ENGINE_TYPE(PlayAnimationStateRunningNode, PlayAnimationStateNode);

    BTNodeState OnUpdate() override { return BTNodeState::Running; }
    void OnEnd() override;

    bool playEndState = false;
    Engine::AnimationId endStateName;
    float endStatNormalizedTransitionDuration = 0.25f;
    bool onlyPlayEndStateIfMainStateIsRunning = true;
};

}
