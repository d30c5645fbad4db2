/*
 * Registers the fields of music tracks and of the records that say how to play them.
 */
#include "audio/music/MusicTrackData.h"

#include "core/utilities/Annotations.h"

namespace PavroKit {

ENGINE_DESCRIBE(MusicTrackData) {}

ENGINE_DESCRIBE(SimpleMusicTrackData) {
    type.Menu("Pavro Kit/Audio/Simple Music Track");
    ENGINE_FIELD(intro);
    ENGINE_FIELD(loop);
    ENGINE_FIELD(outro);
    type.Annotate(InspectorDisplayNameAttribute{"Intro (Optional)"}, "intro");
    type.Annotate(InspectorDisplayNameAttribute{"Outro (Optional)"}, "outro");
}

ENGINE_DESCRIBE(MusicTrack) {
    // Fields that content leaves out keep the defaults of their members: volume and pitch 1, no
    // fade-in, looping.
    type.ShortForm("track");
    ENGINE_FIELD(track);
    ENGINE_FIELD(volume);
    ENGINE_FIELD(pitch);
    ENGINE_FIELD(fadeInDuration);
    ENGINE_FIELD(loop);
    ENGINE_FIELD(playerGUID);
}

}
