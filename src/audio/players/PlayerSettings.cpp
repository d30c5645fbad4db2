/*
 * Lists the fields of the players' settings for the engine, and decides by build index whether a
 * scene belongs to the default track.
 */
#include "audio/players/PlayerSettings.h"

namespace PavroKit {

ENGINE_DESCRIBE(SourcePlayerSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(VolumeScale);
    ENGINE_FIELD(MutedByDefault);
}

ENGINE_DESCRIBE(SFXPlayerSettings) {}

ENGINE_DESCRIBE(MusicPlayerSettings) {
    ENGINE_FIELD(DefaultTrack);
    ENGINE_FIELD(DefaultTrackCenterScene);
    ENGINE_FIELD(DefaultTackPlayPointAroundScene);
    ENGINE_FIELD(DefaultTrackStartVolume);
    ENGINE_FIELD(DefaultTrackFadeInDuration);
}

bool MusicPlayerSettings::IsSceneAMusicScene(int sceneBuildIndex) const {
    // A negative centre skips the comparison: -1 accepts every scene, -2 accepts none.
    if (DefaultTrackCenterScene < 0)
        return DefaultTrackCenterScene == -1;

    // With a centre of 3, BeforeOrAt accepts 0 to 3 and After accepts 4 and up.
    switch (DefaultTackPlayPointAroundScene) {
    case PlayPoint::Before: return sceneBuildIndex < DefaultTrackCenterScene;
    case PlayPoint::BeforeOrAt: return sceneBuildIndex <= DefaultTrackCenterScene;
    case PlayPoint::At: return sceneBuildIndex == DefaultTrackCenterScene;
    case PlayPoint::AtOrAfter: return sceneBuildIndex >= DefaultTrackCenterScene;
    case PlayPoint::After: return sceneBuildIndex > DefaultTrackCenterScene;
    }
    return false;
}

}
