/*
 * Moves a timeline's clock forward once a frame and runs the clips and signals that lie in the
 * stretch just passed. `Play` creates the behaviours on first use, `Step` advances the time and
 * `Evaluate` hands it out. Behaviours outlive a stop and serve the next play too. They and the
 * signals may call back into the player, so `playing` and `time` are tested again as the work goes
 * on.
 */
#include "engine/animation/Timeline.h"

#include "engine/loop/FrameSteps.h"
#include "engine/loop/Time.h"

namespace Engine {

ENGINE_FRAME_STEP(Animation, TimelinePlayer::StepAll);

namespace {

class MotionBehaviour final : public ClipBehaviour {
public:
    explicit MotionBehaviour(Ref<AnimationClip> clip) : clip(std::move(clip)) {}

    void ProcessFrame(const ClipFrame& frame, const Ref<SceneObject>& bound) override {
        if (!clip || !bound)
            return;
        // Bound at the first frame rather than on creation, so the rest pose is what the target
        // has when the clip first plays. Later plays keep that binding.
        if (!sampler) {
            PoseLayout layout;
            sampler = layout.Add(*clip);
            skeleton.Bind(layout, *bound);
            pose = skeleton.RestPose();
        }
        // Counted in lengths of the animation: 3 seconds into a 2-second animation is 1.5.
        const float now = static_cast<float>(frame.time) / clip->Length();
        sampler->Sample(clip->ProgressAt(now), pose);
        skeleton.Apply(pose);
        const float before = std::exchange(played, now);
        // A time that went backwards means a new play, so events count from 0 again: after 0.9, a
        // frame at 0.1 raises those from 0 to 0.1.
        clip->RaiseEvents(before <= now ? before : 0, now, *bound);
    }

private:
    Ref<AnimationClip> clip;
    std::optional<PoseLayout::Sampler> sampler;
    Skeleton skeleton;
    Pose pose;
    float played = 0;
};

}

ENGINE_DESCRIBE(TimelineClip) {
    ENGINE_FIELD(start);
    ENGINE_FIELD(duration);
}

ENGINE_DESCRIBE(MotionClip) {
    ENGINE_FIELD(clip);
}

std::unique_ptr<ClipBehaviour> MotionClip::CreatePlayable() const {
    return std::make_unique<MotionBehaviour>(clip);
}

ENGINE_DESCRIBE(TimelineTrack) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(clips);
}

ENGINE_DESCRIBE(TimelineSignal) {
    ENGINE_FIELD(time);
    ENGINE_FIELD(onReached);
}

ENGINE_DESCRIBE(TimelinePlayer) {
    ENGINE_FIELD(tracks);
    ENGINE_FIELD(signals);
    ENGINE_FIELD(playOnEnable);
    ENGINE_FIELD(realTime);
    ENGINE_METHOD(Play);
    ENGINE_METHOD(Pause);
    ENGINE_METHOD(Stop);
}

double TimelinePlayer::Duration() const {
    double end = 0;
    for (const auto& track : tracks)
        if (track)
            for (const auto& clip : track->Clips())
                if (clip)
                    end = std::max(end, clip->Start() + clip->Duration());
    for (const TimelineSignal& signal : signals)
        end = std::max(end, signal.time);
    return end;
}

void TimelinePlayer::Play() {
    if (playing)
        return;
    playing = true;
    StartStepping();
    if (playables.empty())
        CreatePlayables();
    // No time means a play from the start; after a pause the time is kept and the targets are left
    // as they are.
    if (!time)
        for (const auto& track : tracks)
            if (track)
                track->GatherProperties(*this);
}

void TimelinePlayer::Pause() {
    playing = false;
    for (Playable& playable : playables)
        Interrupt(playable);
}

void TimelinePlayer::Stop() {
    // Cleared before the behaviours hear of the pause, so they already see a stopped timeline.
    time.reset();
    Pause();
}

void TimelinePlayer::OnEnabled() {
    if (playing)
        StartStepping();
    else if (playOnEnable)
        Play();
}

bool TimelinePlayer::Step() {
    if (!playing)
        return false;
    const double end = Duration();
    // `from` is exclusive, so the first frame needs one below 0; otherwise a signal at time 0
    // would be missed.
    const double from = time.value_or(-HUGE_VAL);
    const double to = time ? std::min(*time + Engine::Time::Delta(realTime), end) : 0;
    time = to;
    Evaluate(from, to);
    // Tests the member, not `to`: if game code stopped the timeline and played it again, `time` is
    // empty, equals nothing, and the new play goes on.
    if (time == end)
        Stop();
    return playing;
}

void TimelinePlayer::CreatePlayables() {
    for (const auto& track : tracks)
        if (track)
            for (const auto& clip : track->Clips())
                if (clip)
                    playables.push_back({track.get(), clip.get(), clip->CreatePlayable()});
}

void TimelinePlayer::Evaluate(double from, double to) {
    // Any clip or signal may pause or stop the timeline. Clips that end go before those that follow them, whatever
    // their order in the list.
    for (const bool ending : {true, false}) {
        for (Playable& playable : playables) {
            const double start = playable.clip->Start();
            const double duration = playable.clip->Duration();
            const double end = start + duration;
            // A clip from 1 to 3 in a frame from 2.9 to 3.1 runs in the first pass with its time
            // held at 2, then is interrupted. The next frame skips it, as `from` is past its end.
            // A clip that fits between two frames still runs once.
            if (!playing || to < start || from >= end || ending != (to >= end))
                continue;
            playable.running = true;
            playable.behaviour->ProcessFrame({std::min(to - start, duration), duration}, playable.track->Target());
            if (ending)
                Interrupt(playable);
        }
    }
    // A pause keeps `time`, so this frame's other signals still go out; the next frame starts
    // after them. A stop clears it and drops the rest.
    for (const TimelineSignal& signal : signals)
        if (time == to && signal.time > from && signal.time <= to)
            signal.onReached.Raise();
}

void TimelinePlayer::Interrupt(Playable& playable) {
    // Cleared before the call, so a behaviour that pauses the timeline from here isn't told twice.
    if (std::exchange(playable.running, false))
        playable.behaviour->OnBehaviourPause();
}

}
