#pragma once

#include "engine/animation/AimedJoint.h"
#include "engine/animation/AnimationController.h"
#include "engine/loop/Stepped.h"
#include "engine/object/Event.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Plays an `AnimationController` on the objects below its own. Unknown states, layers and parameters are harmless.
/// Deactivating its object sends it back to its first states and clears its bools and triggers.
/// It writes what its pose changes, and all of its pose when it is enabled or enters a state: so the objects that it
/// animates show its pose then, whatever another animator or code did to them meanwhile.
class Animator final : public Component, public Stepped<Animator> {
    ENGINE_TYPE(Animator, Component);

public:
    struct StateInfo {
        /// The `StringHash` of the state's name; -1 when there is no state.
        int nameHash = -1;
        /// The lengths played since it was entered, counting on past 1.
        float normalizedTime = 0;
        /// In seconds.
        float length = 0;
    };

    /// What the listeners of `OnLookAtPass` asked for in this update.
    struct LookAt {
        Vec3 position;
        float weight = 0;
        float bodyWeight = 0;
        float headWeight = 0;
    };

    const Ref<AnimationController>& Controller() const { return controller; }
    /// Another controller starts from its first states. Parameters keep their values.
    void SetController(const Ref<AnimationController>& newController);
    /// Finds the animated objects again, and starts from the first states.
    void Rebind();

    float Speed() const { return speed; }
    void SetSpeed(float newSpeed) { speed = newSpeed; }

    float GetFloat(AnimationId parameter) const { return Value(parameter, 0); }
    int GetInteger(AnimationId parameter) const;
    /// Also tells whether a trigger is waiting.
    bool GetBool(AnimationId parameter) const { return Value(parameter, 0) != 0; }
    void SetFloat(AnimationId parameter, float value) { Set({parameter, Parameter::Kind::Number, value}); }
    void SetInteger(AnimationId parameter, int value) { SetFloat(parameter, static_cast<float>(value)); }
    void SetBool(AnimationId parameter, bool value) { Set({parameter, Parameter::Kind::Bool, value ? 1.f : 0.f}); }
    /// It stays set until a transition uses it up.
    void SetTrigger(AnimationId parameter) { Set({parameter, Parameter::Kind::Trigger, 1}); }
    void ResetTrigger(AnimationId parameter) { Set({parameter, Parameter::Kind::Trigger, 0}); }

    void Play(AnimationId state, int layer = 0, float normalizedTime = 0);
    /// `normalizedDuration` is a share of the current state's length.
    void CrossFade(AnimationId state, float normalizedDuration, int layer = 0, float normalizedTime = 0);

    /// During a transition, the state that is being left.
    StateInfo CurrentState(int layer = 0);
    bool IsInTransition(int layer = 0);

    /// Advances by `seconds` now, on top of the frame's own update.
    void Update(float seconds);

    void SetLookAtWeight(float weight, float bodyWeight, float headWeight);
    void SetLookAtPosition(Vec3 position) { lookAt.position = position; }
    const LookAt& CurrentLookAt() const { return lookAt; }

    /// After each update's pose: the time to move the character as a whole.
    Event<> OnRootMotion;
    /// Then: the time to set the look-at weight and position, which hold for this update only.
    Event<> OnLookAtPass;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Stepped<Animator>;

    struct Parameter {
        enum class Kind { Number, Bool, Trigger };

        AnimationId name;
        Kind kind;
        float value;
    };

    struct Playhead {
        std::size_t state = 0;
        float normalizedTime = 0;
    };

    struct LayerPlayer {
        const AnimationState& StateOf(const Playhead& playhead) const { return plan->machine->states[playhead.state]; }

        const AnimationController::Plan::Layer* plan = nullptr;
        Playhead playing;
        /// Set during a fade, which starts from the pose last shown so that even a fade cut short never jumps.
        std::optional<Playhead> leaving;
        float fadeSeconds = 0;
        float fadeElapsed = 0;
        Pose fadeStart;
        Pose shown;
    };

    bool Step();
    void Bind();
    /// None when there is no such layer.
    LayerPlayer* FindLayer(int index);
    Parameter* FindParameter(AnimationId name);
    float Value(AnimationId name, float fallback) const;
    float CycleOffset(const AnimationState& state) const;
    void Set(const Parameter& parameter);

    void Enter(LayerPlayer& layer, AnimationId state, float fadeSeconds, float normalizedTime);
    bool Applies(const AnimationTransition& transition, const LayerPlayer& layer);
    void TakeTransition(LayerPlayer& layer);
    void Advance(LayerPlayer& layer, float seconds);
    void ShowPose();
    void ApplyLookAt();

    Ref<AnimationController> controller;
    float speed = 1;
    bool realTime = false;
    /// What a look-at turns; either may be left out.
    Ref<SceneObject> body;
    Ref<SceneObject> head;

    bool bound = false;
    Skeleton skeleton;
    Pose pose;
    std::vector<LayerPlayer> layers;
    std::vector<Parameter> parameters;
    LookAt lookAt;
    AimedJoint bodyAim;
    AimedJoint headAim;
};

}
