/*
 * Plays overlapping sounds, giving each an id that maps to the source it runs on. A play takes a
 * pooled source or adopts the caller's, records it under the id, then applies the player's volume,
 * pause and mute. Sources report their end with that id, which frees a pooled source or forgets a
 * caller's one. Volume, mute and pause changes walk over the sources in use.
 */
#include "audio/manager/SoundEffectsPlayer.h"

#include "audio/sources/SourcePool.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit {

namespace {

// Ids run from 0 to 999,999 and then start again at 0. None is negative, so -1 stays free to mean
// a failed play.
constexpr int playIdCount = 1'000'000;

}

SoundEffectsPlayer::SoundEffectsPlayer(AudioPlayerData data, float masterVolume, bool masterIsMuted)
    : AudioPlayer(std::move(data), masterVolume, masterIsMuted) {
    InitializeSourcePool<PavroAudioSource>(
        audioSourcesPool, Name() + "_Audio Player Sources", true,
        {this, [this](const Ref<PavroAudioSource>& source) {
             // Pooled sources report to a handler that returns them to the pool. Callers' sources
             // get a different one in `Adopt`, since they must never end up in the pool.
             source->OnCompleted().Add(this, &SoundEffectsPlayer::OnAudioSourceFinished);
             source->OnStopped().Add(this, &SoundEffectsPlayer::OnAudioSourceFinished);
         }});
}

int SoundEffectsPlayer::Play(const Ref<AudioClip>& clip, float volume, float pitch, float fadeInDuration,
                             float fadeOutDuration, float delay, bool loop, Ref<PavroAudioSource> source,
                             AudioCallbacks callbacks) {
    if (!clip) {
        PavroDebugger::Log("Audio Manager", fmt::format("A sound effect for the player '{}' has no clip.", Name()),
                           LogType::Error);
        return -1;
    }

    const int id = NextPlayId();
    if (source)
        Adopt(source);
    else
        source = audioSourcesPool.RequestUnit();
    // Recorded first, because the started callback may already stop the play.
    playingClipsBySoundId[id] = source;

    // Before the play, because a source that is fading in takes up a new volume only on its next frame.
    source->SetExternalVolume(EffectiveVolume());
    source->Play(clip, id, loop, volume, pitch, fadeInDuration, fadeOutDuration, delay, std::move(callbacks));
    if (IsPaused())
        source->Pause();
    source->SetIsMuted(IsEffectivelyMuted());
    return id;
}

int SoundEffectsPlayer::NextPlayId() {
    // Ids still in use are skipped after a wrap: if 0 is still playing when 999,999 has been given
    // out, the next id is 1.
    do
        lastPlayId = (lastPlayId + 1) % playIdCount;
    while (IsClipPlaying(lastPlayId));
    return lastPlayId;
}

void SoundEffectsPlayer::Adopt(const Ref<PavroAudioSource>& source) {
    // A caller's source may go with its scene, and then never reports.
    std::erase(externalPlayingSources, nullptr);
    // Drops the play that this source had, so a late report with the old id no longer matches. It
    // must run before `Play` records the new id, or it would erase that too.
    std::erase_if(playingClipsBySoundId, [&](const auto& play) { return !play.second || play.second == source; });

    // A source that is already adopted keeps its handlers; adding them again would report each end
    // twice.
    if (std::ranges::find(externalPlayingSources, source) != externalPlayingSources.end())
        return;
    externalPlayingSources.push_back(source);
    source->OnCompleted().Add(this, &SoundEffectsPlayer::OnExternalAudioSourceFinished);
    source->OnStopped().Add(this, &SoundEffectsPlayer::OnExternalAudioSourceFinished);
}

void SoundEffectsPlayer::OnAudioSourceFinished(const Ref<PavroAudioSource>& source, int id) {
    // The erase succeeds only for the first report of an id, so a source can't be released twice.
    if (playingClipsBySoundId.erase(id))
        audioSourcesPool.ReleaseUnit(source);
}

void SoundEffectsPlayer::OnExternalAudioSourceFinished(const Ref<PavroAudioSource>& source, int id) {
    // Ignores a report for a play that has since been replaced on the same source; the newer play
    // still needs the handlers.
    if (Find(id) != source)
        return;
    playingClipsBySoundId.erase(id);
    std::erase(externalPlayingSources, source);
    source->OnCompleted().Remove(this);
    source->OnStopped().Remove(this);
}

Ref<PavroAudioSource> SoundEffectsPlayer::Find(int soundId) const {
    const auto found = playingClipsBySoundId.find(soundId);
    return found == playingClipsBySoundId.end() ? nullptr : found->second;
}

std::vector<Ref<PavroAudioSource>> SoundEffectsPlayer::PlayingSources() const {
    auto sources = audioSourcesPool.GetAllTakenUnits();
    sources.insert(sources.end(), externalPlayingSources.begin(), externalPlayingSources.end());
    std::erase(sources, nullptr);
    return sources;
}

// Resting sources need neither update: every play sets its source's volume and mute.
void SoundEffectsPlayer::UpdateSourcesVolume() {
    for (const auto& source : PlayingSources())
        source->SetExternalVolume(EffectiveVolume());
}

void SoundEffectsPlayer::UpdateSourcesMuted() {
    for (const auto& source : PlayingSources())
        source->SetIsMuted(IsEffectivelyMuted());
}

void SoundEffectsPlayer::UpdateSourcesPaused() {
    // Resuming the player leaves clips paused by id as they are: if 7 was paused by itself, it
    // stays silent.
    for (const auto& source : PlayingSources())
        IsPaused() || IsClipPaused(source->PlayID()) ? source->Pause() : source->Unpause();
}

void SoundEffectsPlayer::PauseClip(int soundId) {
    if (const auto source = Find(soundId); source && pausedClips.insert(soundId).second)
        source->Pause();
}

void SoundEffectsPlayer::UnpauseClip(int soundId) {
    // The id's own pause is lifted even while the player is paused; the source then resumes
    // together with the player.
    if (const auto source = Find(soundId); source && pausedClips.erase(soundId) && !IsPaused())
        source->Unpause();
}

bool SoundEffectsPlayer::StopClip(int soundId, float fadeOutDuration) {
    const auto source = Find(soundId);
    if (!source)
        return false;
    source->Stop(fadeOutDuration);
    pausedClips.erase(soundId);
    return true;
}

void SoundEffectsPlayer::StopAll(float fadeOutDuration) {
    // Walks a copy, because a source that ends during its stop changes the lists behind it.
    for (const auto& source : PlayingSources())
        source->Stop(fadeOutDuration);
}

}
