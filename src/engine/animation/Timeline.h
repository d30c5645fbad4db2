#pragma once

#include "engine/animation/Pose.h"
#include "engine/loop/Stepped.h"
#include "engine/object/Event.h"
#include "engine/scene/Component.h"

namespace Engine {

class TimelinePlayer;

/// Where a timeline stands within one of its clips, in seconds.
struct ClipFrame {
    double time = 0;
    double duration = 0;
};

/// What one clip does while a timeline plays.
class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;

    /// In each frame within the clip, and once at its very end. `bound` is its track's target, and may be none.
    virtual void ProcessFrame(const ClipFrame& frame, const Ref<SceneObject>& bound) = 0;
    /// The clip has ended, or the timeline was paused or stopped within it.
    virtual void OnBehaviourPause() {}
};

/// A stretch of a track.
class TimelineClip : public Described {
    ENGINE_TYPE(TimelineClip, Described);

public:
    double Start() const { return start; }
    double Duration() const { return duration; }

    /// Called once by its player, which keeps the behaviour no longer than the clip.
    virtual std::unique_ptr<ClipBehaviour> CreatePlayable() const = 0;

private:
    double start = 0;
    double duration = 1;
};

/// Plays an animation clip on its track's target, which keeps the last pose.
class MotionClip final : public TimelineClip {
    ENGINE_TYPE(MotionClip, TimelineClip);

public:
    std::unique_ptr<ClipBehaviour> CreatePlayable() const override;

private:
    Ref<AnimationClip> clip;
};

/// Clips that act on one object.
class TimelineTrack : public Described {
    ENGINE_TYPE(TimelineTrack, Described);

public:
    const Ref<SceneObject>& Target() const { return target; }
    /// May hold empty entries.
    std::span<const std::shared_ptr<TimelineClip>> Clips() const { return clips; }

    /// Before each play from the start: the time to put the target as it should be outside the clips.
    virtual void GatherProperties(TimelinePlayer& /*player*/) {}

private:
    Ref<SceneObject> target;
    std::vector<std::shared_ptr<TimelineClip>> clips;
};

/// An event at one time of a timeline.
struct TimelineSignal {
    ENGINE_RECORD(TimelineSignal);

    double time = 0;
    Event<> onReached;
};

/// Plays tracks of clips, and signals, on one clock.
class TimelinePlayer final : public Component, public Stepped<TimelinePlayer> {
    ENGINE_TYPE(TimelinePlayer, Component);

public:
    /// The end of the last clip or signal, in seconds.
    double Duration() const;
    double Time() const { return time.value_or(0); }
    bool IsPlaying() const { return playing; }

    /// Goes on from a pause, or else starts from the beginning.
    void Play();
    void Pause();
    void Stop();

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

private:
    friend class Stepped<TimelinePlayer>;

    struct Playable {
        const TimelineTrack* track;
        const TimelineClip* clip;
        std::unique_ptr<ClipBehaviour> behaviour;
        bool running = false;
    };

    bool Step();
    void CreatePlayables();
    /// Plays all that lies after `from` and up to `to`, however short.
    void Evaluate(double from, double to);
    static void Interrupt(Playable& playable);

    std::vector<std::shared_ptr<TimelineTrack>> tracks;
    std::vector<TimelineSignal> signals;
    bool playOnEnable = false;
    bool realTime = false;

    std::vector<Playable> playables;
    /// None while stopped, and until the first frame of a play.
    std::optional<double> time;
    bool playing = false;
};

}
