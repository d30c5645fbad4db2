#pragma once

#include "core/settings/SettingsModule.h"
#include "engine/audio/AudioClip.h"

namespace PavroKit {

/// What the settings of the sound-effect player and of the music player have in common.
class SourcePlayerSettings : public SettingsModule {
    ENGINE_TYPE(SourcePlayerSettings, SettingsModule);

public:
    bool Enabled = true;
    /// Multiplies every volume that a caller asks for.
    float VolumeScale = 1;
    bool MutedByDefault = false;
};

class SFXPlayerSettings final : public SourcePlayerSettings {
    ENGINE_TYPE(SFXPlayerSettings, SourcePlayerSettings);

public:
    int Priority() const override { return 4; }
    std::string_view Name() const override { return "Obsolete/Audio/SFX Player"; }
    std::string_view Description() const override {
        return "Play sound effects and control their volume and mute state.";
    }
};

class MusicPlayerSettings final : public SourcePlayerSettings {
    ENGINE_TYPE(MusicPlayerSettings, SourcePlayerSettings);

public:
    enum class PlayPoint { Before, BeforeOrAt, At, AtOrAfter, After };

    int Priority() const override { return 5; }
    std::string_view Name() const override { return "Obsolete/Audio/Music Player"; }
    std::string_view Description() const override {
        return "Play music tracks, fade between them and control volume and mute state.";
    }

    /// Whether loading that scene may start the default track.
    bool IsSceneAMusicScene(int sceneBuildIndex) const;

    Ref<Engine::AudioClip> DefaultTrack;
    /// The build index around which the default track starts by itself; -1 is any scene, and less is never.
    int DefaultTrackCenterScene = -1;
    PlayPoint DefaultTackPlayPointAroundScene = PlayPoint::At;
    float DefaultTrackStartVolume = 1;
    float DefaultTrackFadeInDuration = 0;
};

}
