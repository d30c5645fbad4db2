#pragma once

#include "engine/animation/Pose.h"
#include "engine/math/Hash.h"

namespace Engine {

/// A state or a parameter, given by its name or by the `StringHash` of it.
struct AnimationId {
    constexpr AnimationId(int hash = -1) : hash(hash) {}
    constexpr AnimationId(const char* name) : hash(StringHash(name)) {}
    constexpr AnimationId(std::string_view name) : hash(StringHash(name)) {}
    AnimationId(const std::string& name) : hash(StringHash(name)) {}

    explicit operator bool() const { return hash != -1; }
    bool operator==(const AnimationId&) const = default;

    int hash;
};

template <>
struct Codec<AnimationId> {
    static void Read(AnimationId& id, const ContentNode& node, ContentReader& reader);
};

/// An id keeps only the hash of its name, so the name is the one that content wrote.
template <>
struct NamesOf<AnimationId> {
    static void Get(const AnimationId& id, const ContentNode& node, FoundNames& names) {
        if (id && node.IsScalar())
            names.known.push_back(node.Text());
    }
};

/// The names that controllers give, for a component's field that asks an animator for one:
/// `ENGINE_FIELD(attackTrigger).Asks(AnimatorNames::parameters)`. A parameter needs no declaring, but one that no
/// controller's transition or state reads does nothing.
struct AnimatorNames {
    static constexpr std::string_view states = "animator state";
    static constexpr std::string_view parameters = "animator parameter";
};

/// A test of one parameter, written "Is Moving", "not Is Moving", "Speed > 0.1", "Speed < 0.1" or "Death Index = 2".
struct AnimationCondition {
    enum class Test { IsSet, Equals, Exceeds, IsBelow };

    bool Holds(float value) const;

    AnimationId parameter;
    Test test = Test::IsSet;
    float operand = 0;
};

template <>
struct Codec<AnimationCondition> {
    static void Read(AnimationCondition& condition, const ContentNode& node, ContentReader& reader);
    /// The name of the parameter in a condition as content writes it.
    static std::string_view ParameterName(std::string_view written);
};

template <>
struct NamesOf<AnimationCondition> {
    static void Get(const AnimationCondition& condition, const ContentNode& node, FoundNames& names) {
        if (condition.parameter && node.IsScalar())
            names.known.emplace_back(Codec<AnimationCondition>::ParameterName(node.Text()));
    }
};

struct AnimationState {
    ENGINE_RECORD(AnimationState);

    float Length() const { return clip ? clip->Length() : 1; }

    AnimationId name;
    /// None rests, or on an upper layer lets the layers below show.
    Ref<AnimationClip> clip;
    float speed = 1;
    /// A parameter that multiplies the speed, once it has been set.
    AnimationId speedParameter;
    /// A parameter that shifts a looping clip by a share of its length.
    AnimationId offsetParameter;
};

struct AnimationTransition {
    ENGINE_RECORD(AnimationTransition);

    /// Empty for any state.
    std::vector<AnimationId> from;
    AnimationId to;
    /// All must hold. With none, it is taken at the end of the clip.
    std::vector<AnimationCondition> when;
    float fadeSeconds = 0.1f;
};

/// A state machine. It starts in its first state, and takes the first transition that applies.
struct AnimationLayer {
    ENGINE_RECORD(AnimationLayer);

    std::optional<std::size_t> FindState(AnimationId name) const;

    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;
};

/// The state machines that an `Animator` plays. Parameters need no declaring.
class AnimationController final : public DataAsset {
    ENGINE_TYPE(AnimationController, DataAsset);

public:
    /// What all animators of one controller share.
    struct Plan {
        struct Layer {
            const AnimationLayer* machine;
            /// One for each state.
            std::vector<PoseLayout::Sampler> samplers;
        };

        PoseLayout layout;
        /// From the bottom up.
        std::vector<Layer> layers;
    };

    /// Made on first use, when the clips are sure to be filled.
    const Plan& GetPlan();

protected:
    void OnEnabled() override;

private:
    /// Each overrides what its current clip animates in those before it.
    std::vector<AnimationLayer> layers;

    std::optional<Plan> plan;
};

}
