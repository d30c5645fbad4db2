/*
 * Turns the written form of ids and conditions into hashes and tests, and prepares the state
 * machines for playing. Conditions are parsed once, on reading, so that a test while playing is a
 * single comparison of floats. The plan pairs each layer that has states with one sampler per
 * state, and points into the controller's own list of layers, which must therefore not change once
 * the plan is made.
 */
#include "engine/animation/AnimationController.h"

#include "engine/loop/Log.h"
#include "engine/text/Format.h"

namespace Engine {

void Codec<AnimationId>::Read(AnimationId& id, const ContentNode& node, ContentReader& reader) {
    std::string name;
    reader.Read(name, node);
    // An empty name becomes the id -1, which counts as no id, rather than the hash of an empty
    // text.
    id = name.empty() ? AnimationId() : AnimationId(name);
}

bool AnimationCondition::Holds(float value) const {
    switch (test) {
    case Test::IsSet: return value != 0;
    case Test::Equals: return value == operand;
    case Test::Exceeds: return value > operand;
    case Test::IsBelow: return value < operand;
    }
    return false;
}

void Codec<AnimationCondition>::Read(AnimationCondition& condition, const ContentNode& node, ContentReader& reader) {
    using enum AnimationCondition::Test;
    constexpr std::string_view negation = "not ";
    std::string written;
    reader.Read(written, node);
    const std::string_view text = written;

    // A sign makes it a comparison: "Speed > 0.1" gives the parameter "Speed", Exceeds and 0.1.
    // Without one, "not Is Moving" becomes "Is Moving" equals 0, and "Is Moving" alone asks for
    // anything but 0. Text after the sign that is no number is reported, and the condition keeps
    // what it held.
    const std::size_t sign = text.find_first_of("=<>");
    if (sign == std::string_view::npos) {
        condition = {ParameterName(text), text.starts_with(negation) ? Equals : IsSet, 0};
    } else if (const auto operand = Format::ParseFloat(text.substr(sign + 1))) {
        const auto test = text[sign] == '=' ? Equals : text[sign] == '>' ? Exceeds : IsBelow;
        condition = {ParameterName(text), test, *operand};
    } else {
        reader.Error(node, fmt::format("\"{}\" does not compare a parameter with a number", text));
    }
}

// The result is a view into `written`, so it lasts only as long as that text does.
std::string_view Codec<AnimationCondition>::ParameterName(std::string_view written) {
    constexpr std::string_view negation = "not ";
    const std::size_t sign = written.find_first_of("=<>");
    if (sign != std::string_view::npos)
        return Format::Trim(written.substr(0, sign));
    return written.starts_with(negation) ? written.substr(negation.size()) : written;
}

ENGINE_DESCRIBE(AnimationState) {
    ENGINE_FIELD(name).Gives(AnimatorNames::states);
    ENGINE_FIELD(clip);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(speedParameter).Gives(AnimatorNames::parameters);
    ENGINE_FIELD(offsetParameter).Gives(AnimatorNames::parameters);
}

ENGINE_DESCRIBE(AnimationTransition) {
    ENGINE_FIELD(from);
    ENGINE_FIELD(to);
    ENGINE_FIELD(when).Gives(AnimatorNames::parameters);
    ENGINE_FIELD(fadeSeconds);
}

ENGINE_DESCRIBE(AnimationLayer) {
    ENGINE_FIELD(states);
    ENGINE_FIELD(transitions);
}

// Gives an index, not a pointer, because playheads and the plan's samplers go by the state's place
// in the list. Of two states with one name, the first is found.
std::optional<std::size_t> AnimationLayer::FindState(AnimationId name) const {
    const auto found = std::ranges::find(states, name, &AnimationState::name);
    return found == states.end() ? std::nullopt : std::optional<std::size_t>(found - states.begin());
}

ENGINE_DESCRIBE(AnimationController) {
    ENGINE_FIELD(layers);
}

const AnimationController::Plan& AnimationController::GetPlan() {
    if (!plan) {
        plan.emplace();
        for (const AnimationLayer& layer : layers) {
            // A layer without states has nothing to start in, so it gets no place in the plan.
            // Layer numbers of an animator therefore count only the layers that have states.
            if (layer.states.empty())
                continue;
            plan->layers.push_back({&layer, {}});
            // A state without a clip still gets a sampler, an empty one, so that state and sampler
            // share one index.
            for (const AnimationState& state : layer.states)
                plan->layers.back().samplers.push_back(state.clip ? plan->layout.Add(*state.clip)
                                                                  : PoseLayout::Sampler());
        }
    }
    return *plan;
}

void AnimationController::OnEnabled() {
    for (const AnimationLayer& layer : layers) {
        const auto isState = [&](AnimationId name) { return layer.FindState(name).has_value(); };
        for (const AnimationTransition& transition : layer.transitions)
            if (!isState(transition.to) || !std::ranges::all_of(transition.from, isState))
                Log::Error(fmt::format("{}: layers[{}].transitions[{}] names a state that its layer does not have",
                                       Identify(this), &layer - layers.data(), &transition - layer.transitions.data()),
                           this);
    }
}

}
