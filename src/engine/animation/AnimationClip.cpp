/*
 * Reads keyframes and timed method names from content, samples the keyframes, and flattens a
 * clip's four maps into one list of tracks. Both readers leave their entries sorted by progress,
 * which sampling relies on. The tracks point into the clip's own maps, so they are good only while
 * the clip lives and those maps stay unchanged. Time comes in as lengths played: ProgressAt folds
 * it into the clip, while RaiseEvents needs the unfolded count.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/text/Format.h"

namespace Engine {

namespace {

float ReadProgress(const ContentNode& entry, ContentReader& reader) {
    const auto progress = Format::ParseFloat(entry.Key());
    if (progress && *progress >= 0 && *progress <= 1)
        return *progress;
    reader.Error(entry, fmt::format("\"{}\" is not a number from 0 to 1", entry.Key()));
    return 0;
}

}

// The keys must be sorted by progress. Before the first key its value holds, and from the last key
// on that one's does. In between, `last` lies at or before `progress` and `next` beyond it, so the
// division never meets zero, even when two keys share a place. Smooth turns a t of 0.25 into
// 0.0625 * 2.5, about 0.156.
Vec3 Keyframes::Sample(float progress, Easing easing) const {
    const auto next = std::ranges::find_if(keys, [&](const Key& key) { return key.progress > progress; });
    if (next == keys.begin())
        return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end() || easing == Easing::Hold)
        return last.value;
    const float t = (progress - last.progress) / (next->progress - last.progress);
    return Math::LerpUnclamped(last.value, next->value, easing == Easing::Smooth ? t * t * (3 - 2 * t) : t);
}

void Codec<Keyframes>::Read(Keyframes& keyframes, const ContentNode& node, ContentReader& reader) {
    const auto entries = node.IsMapping() ? reader.ReadMapping(node) : reader.ReadList(node);
    // Three entries lie 1/2 apart, at 0, 0.5 and 1. Counting at least two keeps a lone entry,
    // which lies at 0, from dividing by zero.
    const float spacing = 1.f / static_cast<float>(std::max<std::size_t>(entries.size(), 2) - 1);
    keyframes.keys.assign(entries.size(), {});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Keyframes::Key& key = keyframes.keys[i];
        key.progress = node.IsMapping() ? ReadProgress(entries[i], reader) : static_cast<float>(i) * spacing;
        if (const auto flag = Format::ParseBool(entries[i].Text()))
            key.value = Vec3(*flag);
        else
            reader.Read(key.value, entries[i]);
    }
    std::ranges::stable_sort(keyframes.keys, {}, &Keyframes::Key::progress);
}

void Codec<ClipEvents>::Read(ClipEvents& events, const ContentNode& node, ContentReader& reader) {
    events.entries.clear();
    for (const ContentNode& entry : reader.ReadMapping(node)) {
        events.entries.push_back({ReadProgress(entry, reader), {}});
        reader.Read(events.entries.back().method, entry);
    }
    std::ranges::stable_sort(events.entries, {}, &ClipEvents::Entry::progress);
}

ENGINE_DESCRIBE(AnimationClip) {
    ENGINE_FIELD(length);
    ENGINE_FIELD(loop);
    ENGINE_FIELD(smooth);
    ENGINE_FIELD(move);
    ENGINE_FIELD(turn);
    ENGINE_FIELD(scale);
    ENGINE_FIELD(show);
    ENGINE_FIELD(events);
}

float AnimationClip::ProgressAt(float normalizedTime) const {
    return loop ? normalizedTime - std::floor(normalizedTime) : Math::Clamp01(normalizedTime);
}

std::vector<AnimationClip::Track> AnimationClip::Tracks() const {
    using enum Keyframes::Easing;
    std::vector<Track> tracks;
    const auto add = [&](const TracksByPath& byPath, Property property, Keyframes::Easing easing) {
        for (const auto& [path, keyframes] : byPath)
            if (!keyframes.keys.empty())
                tracks.push_back({path, property, &keyframes, easing});
    };
    add(move, Property::Move, smooth ? Smooth : Linear);
    add(turn, Property::Turn, smooth ? Smooth : Linear);
    add(scale, Property::Scale, smooth ? Smooth : Linear);
    add(show, Property::Show, Hold);
    return tracks;
}

void AnimationClip::RaiseEvents(float from, float to, const SceneObject& target) const {
    if (events.entries.empty())
        return;
    // A looping clip checks the round that `to` lies in and the one before. From 1.9 to 2.1, an
    // event at 0.95 falls at 1.95 in round 1, and one at 0.05 falls at 2.05 in round 2. Playing
    // backwards raises nothing, as no time is then both at least `from` and below `to`.
    const int lastRound = loop ? Math::FloorToInt(to) : 0;
    // A step that spans many rounds tells only of the last ones.
    for (int roundsAgo = loop ? 1 : 0; roundsAgo >= 0; --roundsAgo) {
        const float round = static_cast<float>(lastRound) - static_cast<float>(roundsAgo);
        for (const ClipEvents::Entry& event : events.entries) {
            const float time = round + event.progress;
            if (round < 0 || time < from || time >= to)
                continue;
            // By index, because a method may add a component.
            for (std::size_t i = 0; i < target.Components().size(); ++i)
                if (Component* component = target.Components()[i].Get())
                    Guarded(component, [&] { Type::Call(*component, event.method); });
        }
    }
}

}
