#pragma once

#include "engine/content/DataAsset.h"

namespace Engine {

/// One value over a clip. Written as a list of evenly spaced values, or as a mapping from progress (0 to 1) to value.
struct Keyframes {
    struct Key {
        float progress = 0;
        Vec3 value;
    };

    enum class Easing { Smooth, Linear, Hold };

    /// There must be a key.
    Vec3 Sample(float progress, Easing easing) const;

    std::vector<Key> keys;
};

template <>
struct Codec<Keyframes> {
    static void Read(Keyframes& keyframes, const ContentNode& node, ContentReader& reader);
};

/// The methods that a clip calls as it plays, written as a mapping from progress (0 to 1) to method name.
struct ClipEvents {
    struct Entry {
        float progress = 0;
        std::string method;
    };

    std::vector<Entry> entries;
};

template <>
struct Codec<ClipEvents> {
    static void Read(ClipEvents& events, const ContentNode& node, ContentReader& reader);
};

/// A keyframed motion of the objects below one. Its values are changes to the placement at which each object rests, so
/// one clip suits characters of any build.
class AnimationClip final : public DataAsset {
    ENGINE_TYPE(AnimationClip, DataAsset);

public:
    /// An offset, Euler degrees, a factor, and whether the object is active (when x is not 0).
    enum class Property { Move, Turn, Scale, Show };

    struct Track {
        std::string_view path;
        Property property;
        const Keyframes* keyframes;
        Keyframes::Easing easing;
    };

    /// In seconds; never 0.
    float Length() const { return std::max(length, shortestLength); }
    bool Loops() const { return loop; }
    /// The place in the clip, from 0 to 1, after it has played `normalizedTime` lengths.
    float ProgressAt(float normalizedTime) const;

    std::vector<Track> Tracks() const;

    /// Calls the methods whose time lies in [from, to), in lengths played, on all components of `target` that have
    /// them.
    void RaiseEvents(float from, float to, const SceneObject& target) const;

private:
    static constexpr float shortestLength = 0.001f;
    using TracksByPath = std::map<std::string, Keyframes>;

    float length = 1;
    bool loop = false;
    /// Eases out of each key and into the next.
    bool smooth = true;
    TracksByPath move;
    TracksByPath turn;
    TracksByPath scale;
    TracksByPath show;
    ClipEvents events;
};

}
