/*
 * Plays a screen's tracks in turn as an overlay and remembers which one comes next.
 */
#include "levels/hud/ScreenMusic.h"

#include "audio/players/MusicPlayer.h"

namespace PavroKit {

namespace {

constexpr float fadeInSeconds = 0.5f;
constexpr float fadeOutSeconds = 1;

}

void ScreenMusic::PlayNext(std::span<const Ref<Engine::AudioClip>> tracks, float volume) {
    if (tracks.empty())
        return;
    // The list may be shorter than last time: index 3 with two tracks becomes 1.
    nextTrackIndex %= tracks.size();
    MusicPlayer::PlayOverlay(tracks[nextTrackIndex], volume, fadeInSeconds, fadeOutSeconds);
    nextTrackIndex = (nextTrackIndex + 1) % tracks.size();
}

void ScreenMusic::Stop() {
    MusicPlayer::StopOverlay(fadeOutSeconds);
}

}
