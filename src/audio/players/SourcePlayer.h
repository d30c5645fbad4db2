#pragma once

#include "audio/players/PlayerSettings.h"
#include "audio/sources/PavroAudioSourceOld.h"
#include "core/logging/PavroDebugger.h"
#include "core/pools/DynamicPool.h"

namespace PavroKit {

using PavroAudioSourcePool = DynamicPool<PavroAudioSourceOld>;

/// The inside of `SFXPlayer` and of `MusicPlayer`: a pool of sources, the table of plays and a stored mute switch.
class SourcePlayer : public Engine::Tracked {
public:
    struct Names {
        std::string_view logTag;
        std::string_view holder;
        std::string_view muteKey;
    };

    explicit SourcePlayer(Names names) : names(names) {}

    /// Stays inert without settings, and when they are switched off.
    void Start(const Ref<SourcePlayerSettings>& playerSettings);
    bool IsEnabled() const { return settings != nullptr; }
    /// Like `IsEnabled`, with an error that says what the caller wanted to do.
    bool IsEnabledTo(std::string_view purpose) const;

    bool IsMuted() const;
    void SetIsMuted(bool muted);

    /// Plays under the next id, with the volume scaled by the settings.
    Ref<PavroAudioSourceOld> Play(const Ref<AudioClip>& clip, bool loop, float volume, float pitch,
                                  float fadeInDuration, float delay);
    /// The source of a play that has not yet reported its end, or none.
    Ref<PavroAudioSourceOld> Find(int id) const;
    void StopAll(float fadeOutDuration);

    void Log(std::string_view message, LogType logType) const;

    Event<bool> muteStateChanged;

private:
    virtual void OnAudioSourceStartedStopping(int /*id*/, float /*fadeOutDuration*/) {}
    virtual void OnAudioSourceReleased(int /*id*/) {}

    void Wire(const Ref<PavroAudioSourceOld>& source);
    void OnAudioSourceFinished(int id);

    Names names;
    Ref<SourcePlayerSettings> settings;
    PavroAudioSourcePool audioSourcePool;
    /// In the order of their ids.
    std::vector<Ref<PavroAudioSourceOld>> playingClips;
    int lastID = -1;
    bool isMuted = false;
};

}
