/*
 * Lists the audio layer's three start-up hooks, all for the phase before the first scene.
 */
#include "audio/Startup.h"

#include "audio/manager/AudioManager.h"
#include "audio/players/MusicPlayer.h"
#include "audio/players/SFXPlayer.h"

namespace PavroKit {

Engine::StartupHooks AudioStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {BeforeFirstScene, &SFXPlayer::Initialize},
        {BeforeFirstScene, &MusicPlayer::Initialize},
        {BeforeFirstScene, &AudioManager::Initialize},
    };
}

}
