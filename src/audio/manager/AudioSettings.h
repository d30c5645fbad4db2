// The three settings modules that list the audio manager's players.
#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// Describes one player. Content must write the `guid`: it is part of the stored keys.
class AudioPlayerData {
    ENGINE_RECORD(AudioPlayerData);

public:
    // Every argument has a default, so a record can be made empty and filled from content
    // afterwards. Being explicit, it won't turn a plain string into a player by accident.
    explicit AudioPlayerData(std::string name = {}, float defaultVolume = 1, bool mutedByDefault = false,
                             bool enableSaveAndLoad = true);

    const std::string& Name() const { return name; }
    float DefaultVolume() const { return defaultVolume; }
    bool MutedByDefault() const { return mutedByDefault; }
    bool EnableSaveAndLoad() const { return enableSaveAndLoad; }
    const std::string& GUID() const { return guid; }

private:
    std::string name;
    // A factor on the player's sound, where 1 leaves it unchanged. Nothing here clamps it.
    float defaultVolume;
    bool mutedByDefault;
    bool enableSaveAndLoad;
    // Set by the constructor to a new value, which content then replaces. Lookups compare this and
    // not the name, so a player can be renamed without losing its references.
    std::string guid;
};

class AudioSettings final : public SettingsModule {
    ENGINE_TYPE(AudioSettings, SettingsModule);

public:
    std::string_view Name() const override { return "Audio"; }
    std::string_view Description() const override {
        return "Control how your audio is managed. Settings here apply to both Sounds and Music modules.";
    }

    const AudioPlayerData& MasterPlayer() const { return masterPlayer; }

private:
    AudioPlayerData masterPlayer{"Master"};
};

/// A main player of one kind, and any number of further ones.
class AudioPlayersSettings : public SettingsModule {
    ENGINE_TYPE(AudioPlayersSettings, SettingsModule);

public:
    const AudioPlayerData& MainPlayer() const { return mainPlayer; }
    // A reference to the module's own list. Pointers from the lookup below point into the same
    // list, so they hold only while it isn't changed or reloaded.
    const std::vector<AudioPlayerData>& AdditionalPlayers() const { return additionalPlayers; }
    /// None when no additional player has that GUID.
    const AudioPlayerData* GetAdditionalAudioPlayerData(std::string_view guid) const;

protected:
    // Protected, so that only a concrete kind of player settings can choose the built-in players.
    // Both arguments are taken by value and moved in.
    AudioPlayersSettings(AudioPlayerData main, std::vector<AudioPlayerData> additional)
        : mainPlayer(std::move(main)), additionalPlayers(std::move(additional)) {}

private:
    AudioPlayerData mainPlayer;
    std::vector<AudioPlayerData> additionalPlayers;
};

class SoundsSettings final : public AudioPlayersSettings {
    ENGINE_TYPE(SoundsSettings, AudioPlayersSettings);

public:
    // Starts with two players: "SFX" as the main one, and "Voice" as the only additional one,
    // which can be reached through its GUID.
    SoundsSettings() : AudioPlayersSettings(AudioPlayerData("SFX"), {AudioPlayerData("Voice")}) {}

    int Priority() const override { return 0; }
    std::string_view Name() const override { return "Audio/Sounds"; }
    std::string_view Description() const override {
        return "Control how your sound effects are managed and played. You can use this to play sound effects, voice "
               "over or any other video that doesn't need to be treated as music. Sounds can be split between "
               "different players. Each player has its own volume and mute controls that can be exposed to players.";
    }
};

class MusicSettings final : public AudioPlayersSettings {
    ENGINE_TYPE(MusicSettings, AudioPlayersSettings);

public:
    // Starts with no additional players, so a lookup by GUID gives null until content adds some.
    MusicSettings() : AudioPlayersSettings(AudioPlayerData("Music"), {}) {}

    int Priority() const override { return 1; }
    std::string_view Name() const override { return "Audio/Music"; }
    std::string_view Description() const override { return "Control how your msuic is managed and played."; }
};

}
