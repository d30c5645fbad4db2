#pragma once

#include "audio/players/SFXClip.h"

namespace PavroKit {

/// Plays the game's sound effects, any number at once. A play is known by its id; -1 means that nothing was played.
class SFXPlayer {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();
    static bool IsEnabled();

    /// The switch is stored. Muted sounds play on unheard.
    static bool IsMuted();
    static void SetIsMuted(bool muted);
    static Event<bool>& MuteStateChanged();

    /// Silently plays nothing for a description without a clip.
    static int Play(const ISFX& soundEffect, bool loop = false);
    static int Play(const Ref<AudioClip>& clip, float volume = 1, float pitch = 1, float fadeInDuration = 0,
                    float delay = 0, bool loop = false);
    static int Play(const Ref<AudioClip>& clip, FloatRange volumeRange, FloatRange pitchRange,
                    FloatRange fadeInDurationRange, FloatRange delayRange, bool loop = false);

    static bool Stop(int soundEffectId, float fadeOutDuration = 0);
    static void StopAll(float fadeOutDuration);
    /// True also while it fades out after a stop.
    static bool IsPlaying(int soundEffectId);
};

}
