/*
 * Runs plays on pooled sources. Play takes a source from the pool, enters it in playingClips and
 * starts it under a new id. When the source reports that it completed or stopped,
 * OnAudioSourceFinished takes it out of the table, gives it back to the pool and tells the
 * subclass. Start has to succeed before Play, which uses the settings unchecked.
 */
#include "audio/players/SourcePlayer.h"

#include "audio/sources/SourcePool.h"
#include "engine/storage/Store.h"

namespace PavroKit {

void SourcePlayer::Start(const Ref<SourcePlayerSettings>& playerSettings) {
    if (!playerSettings || !playerSettings->Enabled)
        return;
    // This makes IsEnabled true, so it has to precede SetIsMuted below, which would otherwise
    // return early.
    settings = playerSettings;
    InitializeSourcePool(audioSourcePool, std::string(names.holder), false, {this, &SourcePlayer::Wire});
    Engine::Store::KeepThroughStretches(names.muteKey);
    // MutedByDefault counts only while nothing is stored. Going through SetIsMuted also writes the
    // value back and raises muteStateChanged.
    SetIsMuted(Engine::Store::GetInt(names.muteKey, settings->MutedByDefault) == 1);
}

void SourcePlayer::Wire(const Ref<PavroAudioSourceOld>& source) {
    // SetIsMuted reaches only units that the pool already has, so a newly wired one takes the
    // present state here.
    source->SetIsMuted(isMuted);
    source->OnCompleted.Add(this, &SourcePlayer::OnAudioSourceFinished);
    source->OnStopped.Add(this, &SourcePlayer::OnAudioSourceFinished);
    source->OnStartedStopping.Add(this, &SourcePlayer::OnAudioSourceStartedStopping);
}

bool SourcePlayer::IsEnabledTo(std::string_view purpose) const {
    if (!IsEnabled())
        Log(fmt::format("{0} is not enabled, please enable it from Pavro Kit > Settings > {0} to be able to {1}.",
                        names.logTag, purpose),
            LogType::Error);
    return IsEnabled();
}

void SourcePlayer::Log(std::string_view message, LogType logType) const {
    PavroDebugger::Log(names.logTag, message, logType);
}

bool SourcePlayer::IsMuted() const {
    return IsEnabledTo("check its mute state") && isMuted;
}

void SourcePlayer::SetIsMuted(bool muted) {
    if (!IsEnabledTo("adjust its mute state"))
        return;
    isMuted = muted;
    Engine::Store::SetInt(names.muteKey, muted);
    // Goes over the pool's units rather than playingClips, so that idle sources carry the switch
    // into their next play.
    for (const auto& source : audioSourcePool.GetAllPoolUnits())
        source->SetIsMuted(muted);
    muteStateChanged.Raise(muted);
}

Ref<PavroAudioSourceOld> SourcePlayer::Play(const Ref<AudioClip>& clip, bool loop, float volume, float pitch,
                                            float fadeInDuration, float delay) {
    const auto source = audioSourcePool.RequestUnit();
    // Entered before the source starts, so that an end reported during its Play would still find
    // the entry.
    playingClips.push_back(source);
    // The first id is 0, as lastID starts at -1. A volume of 0.5 with a VolumeScale of 0.8 plays
    // at 0.4.
    source->Play(clip, ++lastID, loop, volume * settings->VolumeScale, pitch, fadeInDuration, delay);
    return source;
}

Ref<PavroAudioSourceOld> SourcePlayer::Find(int id) const {
    for (const auto& source : playingClips)
        if (source && source->GetAudioID() == id)
            return source;
    return nullptr;
}

void SourcePlayer::StopAll(float fadeOutDuration) {
    // A copy, because a stop without fade-out leaves the table at once.
    for (const auto& source : std::vector(playingClips))
        source->Stop(fadeOutDuration);
}

void SourcePlayer::OnAudioSourceFinished(int id) {
    const auto source = Find(id);
    // An id that has left the table is ignored, so one play cannot release its source twice.
    if (!source)
        return;
    std::erase(playingClips, source);
    audioSourcePool.ReleaseUnit(source);
    OnAudioSourceReleased(id);
}

}
