/*
 * Gives each audio test its own running app, with clips, tracks and settings written inline.
 * Launch() assembles the files and startup hooks, and Heard() then inspects the sources in the
 * scenes, so a test judges a play by its source and not only by what a player reports. The clips
 * hold silence, so loudness here means the source's volume.
 */
#pragma once

#include "audio/Startup.h"
#include "core/settings/PavroSettings.h"
#include "engine/audio/AudioSource.h"
#include "kit/TestApp.h"
#include "kit/Wav.h"

namespace Testing {

/// A launch with every audio service, frozen game time, and the clips "Short" (1 s), "A" and "B" (4 s each).
class Listening : public testing::Test {
protected:
    using Clip = Engine::Ref<Engine::AudioClip>;

    static TestApp::Options Launch() {
        TestApp::Options options{
            .files = {{"Short.wav", SilentWav(1)},
                      {"A.wav", SilentWav(4)},
                      {"B.wav", SilentWav(4)},
                      {"TrackA.asset.yaml", "!PavroKit::SimpleMusicTrackData { loop: A }"},
                      {"TrackB.asset.yaml", "!PavroKit::SimpleMusicTrackData { loop: B }"},
                      {"Pavro Settings/SFX.asset.yaml", "!PavroKit::SFXPlayerSettings { VolumeScale: 0.5 }"},
                      {"Pavro Settings/Old.asset.yaml", "!PavroKit::MusicPlayerSettings {}"},
                      {"Pavro Settings/Audio.asset.yaml", "!PavroKit::AudioSettings { masterPlayer: { guid: m } }"},
                      {"Pavro Settings/Music.asset.yaml", "!PavroKit::MusicSettings {}"},
                      {"Pavro Settings/Sounds.asset.yaml",
                       "!PavroKit::SoundsSettings { additionalPlayers: [{ guid: voice }] }"}},
            .hooks = {&PavroKit::PavroSettings::Initialize},
            .beforeStart = [] { Engine::Time::SetScale(0); }};
        // Appended after the settings hook, which therefore stays ahead of the audio hooks in the
        // list.
        std::ranges::copy(PavroKit::AudioStartupHooks(), std::back_inserter(options.hooks));
        return options;
    }

    static Clip Load(std::string_view name) { return Engine::Resources::Load<Engine::AudioClip>(name); }

    /// How loud that clip sounds now; -1 when it is not playing.
    static float Heard(std::string_view name) {
        // The first playing source with the clip decides, so a test should not overlap two plays
        // of one clip. A muted source gives 0, which keeps it apart from the -1 of a clip that is
        // paused or stopped.
        for (const auto& source : Engine::Scenes::FindAll<Engine::AudioSource>())
            if (source->IsPlaying() && source->Clip() == Load(name))
                return source->IsMuted() ? 0 : source->Volume();
        return -1;
    }

    TestApp app{Launch()};
};

}
