#include "audio/music/MusicProcessor.h"

namespace PavroKit {

void MusicProcessor::Stop(float fadeOutDuration) {
    // A callback of the track may stop it again, and so end it, in the middle of this walk.
    const auto self = shared_from_this();
    const Callback<> finished(this, [this, remaining = setup.audioSources.size()]() mutable {
        if (--remaining == 0)
            Conclude();
    });
    for (const auto& source : setup.audioSources)
        if (!concluded)
            source->Stop(fadeOutDuration, finished);
}

void MusicProcessor::Conclude() {
    if (!std::exchange(concluded, true))
        setup.onConclude(*this);
}

void MusicProcessor::Pause() {
    for (const auto& source : setup.audioSources)
        source->Pause();
}

void MusicProcessor::Unpause() {
    for (const auto& source : setup.audioSources)
        source->Unpause();
}

void MusicProcessor::SetIsMuted(bool muted) {
    for (const auto& source : setup.audioSources)
        source->SetIsMuted(muted);
}

void MusicProcessor::SetExternalVolume(float volume) {
    externalVolume = volume;
    // The sources need the factor too, or a fade-in would end without it.
    for (const auto& source : setup.audioSources)
        source->SetExternalVolume(volume);
    SetAudioSourcesVolume(setup.localVolume * volume);
}

void MusicProcessor::SetAudioSourcesVolume(float volume) {
    for (const auto& source : setup.audioSources)
        source->SetVolume(volume);
}

void SimpleMusicProcessor::Play() {
    // The track concludes before its caller hears of the end, so that the caller can play it again from there.
    AudioCallbacks callbacks = setup.callbacks;
    callbacks.onStarted = nullptr;
    callbacks.onCompletedGracefully = {this, [this, callersOwn = callbacks.onCompletedGracefully] {
                                           Conclude();
                                           callersOwn();
                                       }};

    const auto simpleTrack = setup.track.As<SimpleMusicTrackData>();
    PavroAudioSource& loopAudioSource = *setup.audioSources[1];
    loopAudioSource.Play(simpleTrack->Loop(), 0, setup.loop, setup.localVolume, setup.pitch, setup.fadeInDuration, 0, 0,
                         std::move(callbacks));
}

}
