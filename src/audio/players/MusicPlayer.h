#pragma once

#include "core/Core.h"
#include "engine/audio/AudioClip.h"

namespace PavroKit {

using Engine::AudioClip;

/// Plays the game's music: one main track, and at most one overlay, during which the main track is silent.
/// A play is known by its id; -1 means that nothing was played. A track that is fading out after a stop counts as over.
class MusicPlayer {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();
    static bool IsEnabled();

    /// The switch is stored. Muted music plays on unheard.
    static bool IsMuted();
    static void SetIsMuted(bool muted);
    static Event<bool>& OnToggled();

    static int Play(const Ref<AudioClip>& track, float volume = 1, float fadeInDuration = 0,
                    float previousTrackFadeOutDuration = 0, bool waitPreviousTrackFade = true, bool loop = true);
    /// A negative override leaves that value to the settings.
    static int PlayDefault(float previousTrackFadeOutDuration = 0, bool waitPreviousTrackFade = true,
                           float defaultVolumeOverride = -1, float defaultFadeInDurationOverride = -1,
                           bool loop = true);
    static int PlayOverlay(const Ref<AudioClip>& track, float volume = 1, float fadeInDuration = 0,
                           float previousTrackFadeOutDuration = 0, bool waitPreviousTrackFade = true, bool loop = true);

    static void Stop(float fadeOutDuration = 0);
    static void StopOverlay(float fadeOutDuration = 0);
    static bool StopTrack(int trackId, float fadeOutDuration);
    static void StopAll(float fadeOutDuration);

    static void FadeOutVolume(float duration, float delay = 0);
    static void FadeInVolume(float duration, float delay = 0);
    static void FadeOutVolumeOverlay(float duration, float delay = 0);
    static void FadeInVolumeOverlay(float duration, float delay = 0);
    /// The volume is not scaled by the settings, and a later fade-in does not return to it.
    static void FadeToVolume(float volume, float duration, float delay = 0);

    static Ref<AudioClip> GetPlayingMainTrack();
    static bool IsPlaying(int trackId) { return IsPlayingMain(trackId) || IsPlayingOverlay(trackId); }
    static bool IsPlayingMain(int trackId);
    static bool IsPlayingOverlay(int trackId);
};

}
