#pragma once

#include "core/Core.h"

namespace Engine {
class AudioClip;
}

namespace PavroKit {

/// The music of a screen that pauses the game: each showing plays the next of the screen's tracks over the main music.
class ScreenMusic {
public:
    void PlayNext(std::span<const Ref<Engine::AudioClip>> tracks, float volume);
    static void Stop();

private:
    std::size_t nextTrackIndex = 0;
};

}
