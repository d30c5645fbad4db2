#pragma once

#include "core/Core.h"
#include "engine/audio/AudioSource.h"

namespace PavroKit {

/// Mutes an engine source whenever the sound effects are muted.
class AudioSourceMuter final : public Component {
    ENGINE_TYPE(AudioSourceMuter, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetMuted(bool muted);

    Ref<Engine::AudioSource> myAS;
};

/// Makes its track the main one when it is enabled, unless it is so already.
class MusicTrackPlayer final : public Component {
    ENGINE_TYPE(MusicTrackPlayer, Component);

public:
    int TrackID() const { return trackID; }

protected:
    void OnEnabled() override;

private:
    Ref<Engine::AudioClip> track;
    float volume = 1;
    float fadeInDuration = 0;
    float previousTrackFadeOutDuration = 0;
    bool waitPreviousTrackFade = true;
    bool loop = true;

    int trackID = 0;
};

}
