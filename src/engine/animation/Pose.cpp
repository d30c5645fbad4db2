/*
 * Turns clips into numbered channels, samples them into flat arrays of vectors and writes those to
 * scene objects. `Add` fills a layout and returns a sampler that holds indices into it; `Bind`
 * then makes one joint per channel in the same order, so an index means the same in the layout, a
 * pose and the skeleton. Clips must be added before binding, since a channel added later has no
 * joint.
 */
#include "engine/animation/Pose.h"

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using Property = AnimationClip::Property;

namespace {

Ref<SceneObject> FindJoint(SceneObject& root, std::string_view path) {
    if (path == ".")
        return &root;
    // A path from the root is preferred to a bare name, so a child wins over a deeper object of
    // the same name.
    const Ref<SceneObject> child = root.FindChild(path);
    return child ? child : root.FindDescendant(path);
}

// The value that changes nothing when applied: 0 for Move and Turn, 1 for Scale, and for Show the
// object's present state as 1 or 0.
Vec3 RestValue(Property property, const Ref<SceneObject>& object) {
    if (property == Property::Show)
        return Vec3(object && object->IsActiveSelf());
    return Vec3(property == Property::Scale);
}

}

// `pose` must already have a slot for each channel, as a copy of the rest pose does; nothing is
// resized here.
void PoseLayout::Sampler::Sample(float progress, Pose& pose) const {
    for (const auto& [channel, track] : tracks)
        pose[channel] = track.keyframes->Sample(progress, track.easing);
}

PoseLayout::Sampler PoseLayout::Add(const AnimationClip& clip) {
    Sampler sampler;
    for (const AnimationClip::Track& track : clip.Tracks()) {
        const Channel channel{std::string(track.path), track.property};
        // Clips that animate the same property of the same path share a channel. When none is
        // found, the index equals the size, which is where `push_back` puts the new one.
        const std::size_t index = std::ranges::find(channels, channel) - channels.begin();
        if (index == channels.size())
            channels.push_back(channel);
        sampler.tracks.emplace_back(index, track);
    }
    return sampler;
}

void PoseLayout::Blend(const Pose& start, float weight, Pose& pose) const {
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // With start 350, pose 10 and weight 0.25, the delta is -20, of which 0.75 is added: 10 -
        // 15 = -5, a quarter of the short way from -10 to 10.
        if (channels[i].property == Property::Turn) {
            // Counted from the end, so that the blend arrives at the clip's own angles.
            for (int axis = 0; axis < 3; ++axis)
                pose[i][axis] += Math::DeltaAngle(pose[i][axis], start[i][axis]) * (1 - weight);
        } else if (channels[i].property != Property::Show) {
            // Show is left out of the blend, so its value from `pose` holds at once, whatever the
            // weight.
            pose[i] = Math::LerpUnclamped(start[i], pose[i], weight);
        }
    }
}

void Skeleton::Bind(const PoseLayout& layout, SceneObject& root) {
    joints.clear();
    restPose.clear();
    for (const auto& [path, property] : layout.Channels()) {
        const Ref<SceneObject> object = FindJoint(root, path);
        restPose.push_back(RestValue(property, object));
        // `applied` starts at the rest value, so the first `Apply` skips channels that are still
        // at rest.
        Joint& joint = joints.emplace_back(Joint{object, property, restPose.back(), {}, {}});
        if (object) {
            joint.restVector = property == Property::Scale ? object->LocalScale() : object->LocalPosition();
            joint.restRotation = object->LocalRotation();
        }
    }
}

// `Apply` compares with what it last wrote and doesn't read the objects, so it can't notice that
// something else has moved them.
void Skeleton::Reassert() {
    // Equal to no value, not even itself.
    for (Joint& joint : joints)
        joint.applied = Vec3(std::numeric_limits<float>::quiet_NaN());
}

void Skeleton::Apply(const Pose& pose) {
    // Showing an object runs game code, which may bind this skeleton anew.
    for (std::size_t i = 0; i < std::min(joints.size(), pose.size()); ++i) {
        Joint& joint = joints[i];
        const Vec3 value = pose[i];
        SceneObject* object = value == joint.applied ? nullptr : joint.object.Get();
        if (!object)
            continue;
        // Noted before the write, because `SetActive` may lead to `Bind`, which clears `joints`
        // and leaves `joint` dangling.
        joint.applied = value;
        switch (joint.property) {
        case Property::Move: object->SetLocalPosition(joint.restVector + value); break;
        case Property::Turn: object->SetLocalRotation(joint.restRotation * Math::FromEuler(value)); break;
        case Property::Scale: object->SetLocalScale(joint.restVector * value); break;
        case Property::Show: object->SetActive(value.x != 0); break;
        }
    }
}

}
