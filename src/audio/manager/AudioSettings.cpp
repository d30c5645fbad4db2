/*
 * Registers the audio settings types' fields under their member names, gives each new player
 * record its own GUID, and finds a further player by that GUID.
 */
#include "audio/manager/AudioSettings.h"

#include "core/utilities/Annotations.h"
#include "core/utilities/Guid.h"

namespace PavroKit {

ENGINE_DESCRIBE(AudioPlayerData) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(defaultVolume);
    ENGINE_FIELD(mutedByDefault);
    ENGINE_FIELD(enableSaveAndLoad);
    ENGINE_FIELD(guid);
}

// Each construction draws a fresh GUID, so two records with the same name still differ, and a
// built-in default keeps its GUID across runs only if content supplies it.
AudioPlayerData::AudioPlayerData(std::string name, float defaultVolume, bool mutedByDefault, bool enableSaveAndLoad)
    : name(std::move(name)),
      defaultVolume(defaultVolume),
      mutedByDefault(mutedByDefault),
      enableSaveAndLoad(enableSaveAndLoad),
      guid(NewGuid()) {}

ENGINE_DESCRIBE(AudioSettings) {
    ENGINE_FIELD(masterPlayer);
    type.Annotate(CollapsibleContainerAttribute(), "masterPlayer");
}

ENGINE_DESCRIBE(AudioPlayersSettings) {
    ENGINE_FIELD(mainPlayer);
    ENGINE_FIELD(additionalPlayers);
    type.Annotate(CollapsibleContainerAttribute(), "mainPlayer");
}

const AudioPlayerData* AudioPlayersSettings::GetAdditionalAudioPlayerData(std::string_view guid) const {
    // A linear search that gives the first match. The main player isn't searched, so its GUID
    // gives null.
    const auto found = std::ranges::find(additionalPlayers, guid, &AudioPlayerData::GUID);
    return found == additionalPlayers.end() ? nullptr : &*found;
}

ENGINE_DESCRIBE(SoundsSettings) {}

ENGINE_DESCRIBE(MusicSettings) {}

}
