#pragma once

#include "engine/animation/AnimationClip.h"

namespace Engine {

/// A value for each channel of a `PoseLayout`.
using Pose = std::vector<Vec3>;

/// Numbers the properties that a set of clips animate, so that playing them needs no names.
class PoseLayout {
public:
    struct Channel {
        std::string path;
        AnimationClip::Property property;

        bool operator==(const Channel&) const = default;
    };

    /// A clip's tracks, each with its channel. It points into the clip.
    class Sampler {
    public:
        /// Writes the channels that the clip animates, and leaves the others.
        void Sample(float progress, Pose& pose) const;

    private:
        friend class PoseLayout;
        std::vector<std::pair<std::size_t, AnimationClip::Track>> tracks;
    };

    Sampler Add(const AnimationClip& clip);
    std::span<const Channel> Channels() const { return channels; }

    /// Makes `pose` the one that lies `weight` of the way from `start` to it.
    void Blend(const Pose& start, float weight, Pose& pose) const;

private:
    std::vector<Channel> channels;
};

/// The objects that a layout's channels lead to below one root, with the placements at which they rest.
class Skeleton {
public:
    /// A path is "." for the root, a path of names, or the name of any object below. One that leads nowhere is passed
    /// over, so that characters with and without a tail can share their clips.
    void Bind(const PoseLayout& layout, SceneObject& root);

    /// The pose that leaves every object as `Bind` found it.
    const Pose& RestPose() const { return restPose; }
    /// Writes the channels that differ from the last pose applied.
    void Apply(const Pose& pose);
    /// Has the next `Apply` write every channel, over whatever else changed those objects meanwhile.
    void Reassert();

private:
    struct Joint {
        Ref<SceneObject> object;
        AnimationClip::Property property;
        Vec3 applied;
        Vec3 restVector; ///< The position or the scale.
        Quat restRotation;
    };

    std::vector<Joint> joints;
    Pose restPose;
};

}
