/*
 * Moves each layer's state machine on, builds one pose from the bottom layer up, and lays the
 * look-at over it. An update runs in a fixed order: transitions, time and clip events layer by
 * layer, then the pose, the root motion listeners, the look-at listeners and the turning of body
 * and head. Binding to the controller's plan waits until a layer is first needed, so a new
 * controller only has to clear the layers and the `bound` flag. Clip events and listeners run game
 * code that may do just that, so no reference to a layer may be used after them.
 */
#include "engine/animation/Animator.h"

#include "engine/loop/FrameSteps.h"
#include "engine/loop/Time.h"
#include "engine/math/Math.h"

namespace Engine {

ENGINE_FRAME_STEP(Animation, Animator::StepAll);

ENGINE_DESCRIBE(Animator) {
    ENGINE_FIELD(controller);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(realTime);
    ENGINE_FIELD(body);
    ENGINE_FIELD(head);
    type.Method("Play", [](Animator& self, const std::string& state) { self.Play(state); });
    type.Method("SetTrigger", [](Animator& self, const std::string& parameter) { self.SetTrigger(parameter); });
}

void Animator::SetController(const Ref<AnimationController>& newController) {
    if (controller == newController)
        return;
    controller = newController;
    Rebind();
}

void Animator::Rebind() {
    layers.clear();
    bound = false;
    // Or the pose of the moment would be taken for the rest pose.
    skeleton.Apply(skeleton.RestPose());
    // With a weight of 0, both joints take back a turn that still stands.
    lookAt = {};
    ApplyLookAt();
}

int Animator::GetInteger(AnimationId parameter) const {
    return Math::ToInt(GetFloat(parameter));
}

void Animator::Play(AnimationId state, int layer, float normalizedTime) {
    CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(AnimationId state, float normalizedDuration, int layer, float normalizedTime) {
    // The share is taken of the state being played, which during a fade is the one being entered,
    // not the one that CurrentState reports. A quarter of a state of 2 seconds fades for 0.5
    // seconds.
    if (LayerPlayer* player = FindLayer(layer))
        Enter(*player, state, normalizedDuration * player->StateOf(player->playing).Length(), normalizedTime);
}

Animator::StateInfo Animator::CurrentState(int layer) {
    const LayerPlayer* player = FindLayer(layer);
    if (!player)
        return {};
    const Playhead playhead = player->leaving.value_or(player->playing);
    const AnimationState& state = player->StateOf(playhead);
    return {state.name.hash, playhead.normalizedTime, state.Length()};
}

bool Animator::IsInTransition(int layer) {
    const LayerPlayer* player = FindLayer(layer);
    return player && player->leaving;
}

void Animator::Update(float seconds) {
    Bind();
    // By index, because a clip's events run game code, which may change the controller.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The transition comes first, so a state entered now already advances in this update. A
        // clip that reaches its end is left in the next update at the earliest.
        TakeTransition(layers[i]);
        Advance(layers[i], seconds * speed);
    }
    ShowPose();
    OnRootMotion.Raise();

    // Cleared before the listeners run, so that a look-at nobody asks for again ends here, with
    // the joints let go.
    lookAt.weight = 0;
    OnLookAtPass.Raise();
    ApplyLookAt();
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
    lookAt = {lookAt.position, weight, bodyWeight, headWeight};
}

void Animator::OnEnabled() {
    skeleton.Reassert();
    StartStepping();
}

void Animator::OnDisabled() {
    // When only the component was switched off, everything stays as it was, ready to go on.
    if (Owner()->IsActiveInHierarchy())
        return;
    // Numbers survive deactivation. Erased bools and triggers read as 0 from then on.
    std::erase_if(parameters, [](const Parameter& parameter) { return parameter.kind != Parameter::Kind::Number; });
    for (LayerPlayer& layer : layers) {
        layer.playing = {};
        layer.leaving.reset();
        layer.shown = skeleton.RestPose();
    }
    skeleton.Apply(skeleton.RestPose());
}

bool Animator::Step() {
    Update(Time::Delta(realTime));
    return true;
}

void Animator::Bind() {
    // The layers point into the controller's plan, so they must not outlast it.
    if (!controller)
        layers.clear();
    if (bound || !controller)
        return;
    bound = true;
    const AnimationController::Plan& plan = controller->GetPlan();
    // The skeleton must be bound first, because the layers start from copies of its rest pose.
    skeleton.Bind(plan.layout, *Owner());
    for (const auto& layerPlan : plan.layers) {
        LayerPlayer& layer = layers.emplace_back();
        layer.plan = &layerPlan;
        layer.shown = layer.fadeStart = skeleton.RestPose();
    }
}

Animator::LayerPlayer* Animator::FindLayer(int index) {
    Bind();
    return index >= 0 && index < std::ssize(layers) ? &layers[index] : nullptr;
}

Animator::Parameter* Animator::FindParameter(AnimationId name) {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found == parameters.end() ? nullptr : &*found;
}

// The fallback stands for a parameter that was never set: 1 leaves a state's speed alone, while 0
// makes a condition such as "not Is Moving" hold from the start.
float Animator::Value(AnimationId name, float fallback) const {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found == parameters.end() ? fallback : found->value;
}

// The state must have a clip. Callers check that first.
float Animator::CycleOffset(const AnimationState& state) const {
    return state.clip->Loops() ? Value(state.offsetParameter, 0) : 0;
}

// The kind is replaced along with the value, so a trigger set as a float is no longer used up by
// transitions. An id without a name is dropped.
void Animator::Set(const Parameter& parameter) {
    if (Parameter* existing = FindParameter(parameter.name))
        *existing = parameter;
    else if (parameter.name)
        parameters.push_back(parameter);
}

void Animator::Enter(LayerPlayer& layer, AnimationId state, float fadeSeconds, float normalizedTime) {
    const auto index = layer.plan->machine->FindState(state);
    if (!index)
        return;
    // The old playhead must be saved before `playing` is overwritten. Without a fade `leaving`
    // stays empty, which also keeps ShowPose from dividing by a fade of 0 seconds.
    layer.leaving = fadeSeconds > 0 ? std::optional(layer.playing) : std::nullopt;
    layer.playing = {*index, normalizedTime};
    layer.fadeSeconds = fadeSeconds;
    layer.fadeElapsed = 0;
    layer.fadeStart = layer.shown;
    skeleton.Reassert();
}

bool Animator::Applies(const AnimationTransition& transition, const LayerPlayer& layer) {
    const AnimationId current = layer.StateOf(layer.playing).name;
    if (!transition.from.empty() && std::ranges::find(transition.from, current) == transition.from.end())
        return false;
    // Without conditions the clip must have played through once, and a state never follows itself
    // this way.
    if (transition.when.empty())
        return layer.playing.normalizedTime >= 1 && transition.to != current;

    bool triggered = false;
    for (const AnimationCondition& condition : transition.when) {
        const Parameter* parameter = FindParameter(condition.parameter);
        if (!condition.Holds(parameter ? parameter->value : 0))
            return false;
        triggered |= parameter && parameter->kind == Parameter::Kind::Trigger && parameter->value != 0;
    }
    // Only a trigger restarts a state: a condition that goes on holding would do so in every frame.
    return triggered || transition.to != current;
}

void Animator::TakeTransition(LayerPlayer& layer) {
    for (const AnimationTransition& transition : layer.plan->machine->transitions) {
        if (!Applies(transition, layer))
            continue;
        // Only the transition that is taken uses up its triggers; others go on waiting. All layers
        // share the parameters, so a trigger used by a lower layer is gone for those above it in
        // the same update.
        for (const AnimationCondition& condition : transition.when)
            if (Parameter* used = FindParameter(condition.parameter); used && used->kind == Parameter::Kind::Trigger)
                used->value = 0;
        Enter(layer, transition.to, transition.fadeSeconds, 0);
        return;
    }
}

void Animator::Advance(LayerPlayer& layer, float seconds) {
    const auto advance = [&](Playhead& playhead) {
        const AnimationState& state = layer.StateOf(playhead);
        // At speed 2, a step of 0.1 seconds in a state of 0.5 seconds adds 0.1 * 2 / 0.5 = 0.4
        // lengths.
        playhead.normalizedTime += seconds * state.speed * Value(state.speedParameter, 1) / state.Length();
    };

    if (layer.leaving) {
        // The state being left no longer shapes the pose, which fades from a still one. Its time
        // runs on for CurrentState.
        advance(*layer.leaving);
        // The size of the step counts, so a fade also ends when the animator runs backwards.
        layer.fadeElapsed += std::abs(seconds);
        if (layer.fadeElapsed >= layer.fadeSeconds)
            layer.leaving.reset();
    }

    const AnimationState& state = layer.StateOf(layer.playing);
    const float before = layer.playing.normalizedTime;
    advance(layer.playing);
    if (const Ref<AnimationClip> clip = state.clip) {
        const float offset = CycleOffset(state);
        // This comes last because a called method may rebind the animator and do away with
        // `layer`.
        clip->RaiseEvents(before + offset, layer.playing.normalizedTime + offset, *Owner());
    }
}

void Animator::ShowPose() {
    // Clip events may have changed the controller since the update began, so the layers may have
    // to be made again.
    Bind();
    if (layers.empty())
        return;
    const Pose* below = &skeleton.RestPose();
    for (LayerPlayer& layer : layers) {
        // Each layer starts from the finished pose below it, and its sampler writes over that. A
        // state without a clip passes the lower pose on unchanged.
        layer.shown = *below;
        const AnimationState& state = layer.StateOf(layer.playing);
        if (const AnimationClip* clip = state.clip.Get()) {
            const float progress = clip->ProgressAt(layer.playing.normalizedTime + CycleOffset(state));
            layer.plan->samplers[layer.playing.state].Sample(progress, layer.shown);
        }
        if (layer.leaving)
            controller->GetPlan().layout.Blend(layer.fadeStart, layer.fadeElapsed / layer.fadeSeconds, layer.shown);
        below = &layer.shown;
    }
    // A copy, because showing an object runs game code, which may do away with the layers.
    pose = *below;
    skeleton.Apply(pose);
}

void Animator::ApplyLookAt() {
    const auto aim = [&](const Ref<SceneObject>& object, AimedJoint& joint, float weight) {
        if (object)
            joint.Turn(*object, Math::LookRotation(lookAt.position - object->Position()), lookAt.weight * weight);
    };
    // The body turns before the head's position is read, so a head that hangs from the body aims
    // from where that turn has put it. The weights multiply: 0.5 overall and 0.4 for the body turn
    // it 0.2 of the way.
    aim(body, bodyAim, lookAt.bodyWeight);
    aim(head, headAim, lookAt.headWeight);
}

}
