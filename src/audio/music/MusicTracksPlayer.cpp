/*
 * Plays music tracks, each run by a processor that holds the pooled sources it needs. A new track
 * is checked first, then the others are told to stop, and only then are sources borrowed and the
 * processor started. A processor stays listed until it concludes, so tracks that are fading out
 * still follow volume, mute and pause changes. Its conclusion returns the sources and drops it
 * from the list.
 */
#include "audio/music/MusicTracksPlayer.h"

#include "audio/sources/SourcePool.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit {

namespace {

constexpr std::string_view logTag = "Audio Manager";

}

MusicTracksPlayer::MusicTracksPlayer(AudioPlayerData data, float masterVolume, bool masterIsMuted)
    : AudioPlayer(std::move(data), masterVolume, masterIsMuted) {
    InitializeSourcePool(audioSourcesPool, Name() + "_Music Player Sources", true);
}

void MusicTracksPlayer::Play(const Ref<MusicTrackData>& track, float volume, float pitch, float fadeInDuration,
                             bool loop, AudioCallbacks callbacks) {
    // Comes before `StopAll`, so asking again for the current track doesn't interrupt it.
    if (IsTrackPlaying(track))
        return PavroDebugger::Log(logTag, fmt::format("Music track '{0}' is already playing.", track->Name()),
                                  LogType::Info);
    // A null track or one of another type ends here, and the music that is playing goes on
    // undisturbed.
    const auto simpleTrack = track.As<SimpleMusicTrackData>();
    if (!simpleTrack)
        return PavroDebugger::Log(logTag, "Couldn't find a suitable player for the given music track.", LogType::Error);
    if (!simpleTrack->Loop())
        return PavroDebugger::Log(logTag, fmt::format("Music track '{}' has no clip.", track->Name()), LogType::Error);

    // With a fade-in of 2 seconds, the old tracks fade out over the same 2. Without one they
    // conclude at once, so their sources are back in the pool before new ones are requested.
    StopAll(fadeInDuration);

    const auto processor = std::make_shared<SimpleMusicProcessor>(
        MusicProcessor::Setup{track,
                              volume,
                              pitch,
                              fadeInDuration,
                              loop,
                              audioSourcesPool.RequestUnits(track->RequiredAudioSources()),
                              {this, &MusicTracksPlayer::OnProcessorConcluded},
                              std::move(callbacks)});
    processor->Play();
    processor->SetExternalVolume(EffectiveVolume());
    if (IsPaused())
        processor->Pause();
    processor->SetIsMuted(IsEffectivelyMuted());
    playingProcessors.push_back(processor);
}

std::shared_ptr<MusicProcessor> MusicTracksPlayer::Find(const Ref<MusicTrackData>& track) const {
    // Matches by track asset, so one asset can have only one processor at a time.
    const auto found = std::ranges::find(playingProcessors, track, &MusicProcessor::Track);
    return found == playingProcessors.end() ? nullptr : *found;
}

void MusicTracksPlayer::OnProcessorConcluded(MusicProcessor& processor) {
    audioSourcesPool.ReleaseUnits(processor.AudioSources());
    // Comes last, because it may drop the last owner of the processor, whose source list is read
    // above.
    std::erase_if(playingProcessors, [&](const auto& playing) { return playing.get() == &processor; });
}

bool MusicTracksPlayer::StopTrack(const Ref<MusicTrackData>& track, float fadeOutDuration) {
    const auto processor = Find(track);
    if (!processor)
        return false;
    processor->Stop(fadeOutDuration);
    // Otherwise a later play of the same track would still count as paused by itself.
    pausedTracks.erase(track);
    return true;
}

void MusicTracksPlayer::StopAll(float fadeOutDuration) {
    // A copy, because a stop without fade-out concludes at once.
    for (const auto& processor : std::vector(playingProcessors))
        StopTrack(processor->Track(), fadeOutDuration);
}

void MusicTracksPlayer::PauseTrack(const Ref<MusicTrackData>& track) {
    // A second pause of the same track changes nothing, as the insert reports that it was already
    // there.
    if (const auto processor = Find(track); processor && pausedTracks.insert(track).second)
        processor->Pause();
}

void MusicTracksPlayer::UnpauseTrack(const Ref<MusicTrackData>& track) {
    // Lifts the track's own pause in any case, but leaves it silent while the whole player is
    // paused.
    if (const auto processor = Find(track); processor && pausedTracks.erase(track) && !IsPaused())
        processor->Unpause();
}

void MusicTracksPlayer::UpdateSourcesVolume() {
    for (const auto& processor : playingProcessors)
        processor->SetExternalVolume(EffectiveVolume());
}

void MusicTracksPlayer::UpdateSourcesMuted() {
    for (const auto& processor : playingProcessors)
        processor->SetIsMuted(IsEffectivelyMuted());
}

void MusicTracksPlayer::UpdateSourcesPaused() {
    for (const auto& processor : playingProcessors)
        IsPaused() || IsTrackPaused(processor->Track()) ? processor->Pause() : processor->Unpause();
}

}
