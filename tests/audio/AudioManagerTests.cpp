/*
 * Drives AudioManager through whole plays and compares three things: how loud a clip is, what the
 * manager reports for an id or track, and the order in which callbacks ran. A case starts plays on
 * the fixture's fresh launch, advances time with RunFor, then reads Heard, the ids or the
 * collected notes. Cases that check stored volumes or change settings files restart the app, after
 * which Master() has to look its player up again.
 */
#include "audio/Listening.h"
#include "audio/manager/AudioManager.h"
#include "engine/storage/Store.h"

using namespace PavroKit;

namespace {

class Manager : public Testing::Listening {
protected:
    // The braces fill AudioCallbacks by position, not in calling order: the end callback is listed
    // first, yet its note comes last.
    AudioCallbacks Noting() {
        const auto note = [this](const char* what) { return [this, what] { notes += what; }; };
        return {note("end "), note("started "), note("completed "), note("stopping "), note("stopped ")};
    }
    static Ref<MusicTrackData> Track(std::string_view name) { return Engine::Resources::Load<MusicTrackData>(name); }
    static Ref<AudioPlayer> Master() { return AudioManager::GetAudioPlayer(AudioPlayerType::MasterPlayer); }

    std::string notes;
};

TEST_F(Manager, FadesFollowThePositionInTheClip) {
    // After 1 s of delay, double pitch plays the 4 s clip in 2 s, and the 2 s fades count clip
    // time. At 1.5 s the position is 1, half faded in: 0.8 * 0.5 = 0.4. At 2.75 s it is 3.5, with
    // a quarter of the fade-out left: 0.2. The clip ends at 3 s.
    const int id = AudioManager::PlaySoundEffect(Load("A"), 0.8f, 2, 2, 2, 1, false, {}, Noting());
    app.RunFor(1.5f);
    EXPECT_NEAR(Heard("A"), 0.4f, 0.03f);
    app.RunFor(1.25f);
    EXPECT_NEAR(Heard("A"), 0.2f, 0.03f);
    app.RunFor(0.4f);
    EXPECT_FALSE(AudioManager::IsSoundEffectPlaying(id, {}));
    EXPECT_EQ(notes, "started completed end ");
}

TEST_F(Manager, AFadeInIsNeverLouderThanItsPlayer) {
    Master()->SetVolume(0);
    AudioManager::PlaySoundEffect(Load("A"), 1, 1, 2, 0, 0);
    EXPECT_EQ(Heard("A"), 0);
}

TEST_F(Manager, ASecondStopWithFadeIsIgnored) {
    const int id = AudioManager::PlaySoundEffect(Load("A"), 1, 1, 0, 0, 0, true, {}, Noting());
    AudioManager::StopSoundEffect(id, 0.5f);
    // If this longer fade replaced the first, the sound would still be playing at 0.6 s and the
    // notes would lack "stopped".
    AudioManager::StopSoundEffect(id, 5.f);
    app.RunFor(0.6f);
    EXPECT_EQ(notes, "started stopping stopped end ");
    EXPECT_FALSE(AudioManager::StopSoundEffect(id));
}

TEST_F(Manager, ASoundPlaysOnlyWhileNeitherItNorItsPlayerIsPaused) {
    const int id = AudioManager::PlaySoundEffect(Load("A"), 1, 1, false, "voice");
    AudioManager::PlaySoundEffect(Load("B"), 1, 1, false, "nobody");
    // The sound is now held twice, by its player and by itself. Lifting the player's pause alone
    // leaves it at -1; B, on another player, plays on throughout.
    AudioManager::PauseAllSoundEffectsOnPlayer("menu", "voice");
    AudioManager::PauseSoundEffect(id, "voice");
    EXPECT_EQ(Heard("B"), 1);
    AudioManager::UnpauseAllSoundEffects("menu");
    EXPECT_EQ(Heard("A"), -1);
    AudioManager::UnpauseSoundEffect(id, "voice");
    EXPECT_EQ(Heard("A"), 1);
}

TEST_F(Manager, ACallersSourceCarriesOnePlayAndMayBeDestroyed) {
    const auto source =
        app.Spawn<PavroAudioSource>("components: [!Engine::AudioSource {}, !PavroKit::PavroAudioSource {}]");
    const int first = AudioManager::PlaySoundEffect(source, Load("A"), 1, 1);
    // Taking over the caller's source ends the first play, since one source carries one clip.
    const int second = AudioManager::PlaySoundEffect(source, Load("B"), 1, 1);
    EXPECT_FALSE(AudioManager::IsSoundEffectPlaying(first, {}));
    EXPECT_TRUE(AudioManager::IsSoundEffectPlaying(second, {}));

    Engine::Destroy(source->Owner());
    app.Step();
    // The second play's source is already gone here, so the volume change and the stop must both
    // cope without it.
    Master()->SetVolume(0.5f);
    AudioManager::StopAllSoundEffects();
    EXPECT_FALSE(AudioManager::IsSoundEffectPlaying(second, {}));
}

TEST_F(Manager, ACrossFadeEndsAtTheStoredVolumes) {
    Master()->SetVolume(0.5f);
    app.Restart();
    // The key ends in the guid that the fixture's audio settings give the master player.
    EXPECT_EQ(Engine::Store::GetFloat("AUDIO_PLAYER_VOLUME_m"), 0.5f);

    AudioManager::PlayMusic(Track("TrackA"), 1, 1, 0, true, {}, Noting());
    AudioManager::PlayMusic(Track("TrackB"), 0.8f, 1, 2);
    app.RunFor(1);
    EXPECT_TRUE(AudioManager::IsMusicTrackPlaying(Track("TrackA"), {}));
    app.RunFor(1.1f);
    EXPECT_FALSE(AudioManager::IsMusicTrackPlaying(Track("TrackA"), {}));
    // The track's own 0.8 times the restored master volume of 0.5.
    EXPECT_EQ(Heard("B"), 0.4f);
    Master()->SetIsMuted(true);
    EXPECT_EQ(Heard("B"), 0);

    // The next track gets the first one's sources, and must not bring its callbacks back.
    AudioManager::PlayMusic(Track("TrackA"), 1, 1, 0);
    AudioManager::StopAllMusicTracks();
    EXPECT_EQ(notes, "stopping stopped end ");
}

TEST_F(Manager, ATrackThatRanOutCanBePlayedAgain) {
    for (int round = 0; round < 2; ++round) {
        AudioManager::PlayMusic(Track("TrackA"), 1, 1, 0, false, {}, Noting());
        app.RunFor(4.1f);
    }
    EXPECT_EQ(notes, "completed end completed end ");
}

TEST_F(Manager, RefusesWhatItCannotPlay) {
    EXPECT_EQ(AudioManager::PlaySoundEffect(SoundEffect()), -1);
    EXPECT_EQ(app.TakeErrors("has no clip"), 1);
    // Id 0 shows that the refused play before it used up no id.
    EXPECT_EQ(AudioManager::PlaySoundEffect(Load("A"), 1, 1), 0);
    EXPECT_ANY_THROW(AudioManager::GetAudioPlayer({AudioPlayerType::AdditionalSoundPlayer, "nobody"}));

    app.NextLaunch().files.erase("Pavro Settings/Music.asset.yaml");
    app.Restart();
    EXPECT_EQ(app.TakeErrors("MusicSettings"), 1);
    EXPECT_EQ(AudioManager::PlaySoundEffect(Load("A"), 1, 1), -1);
    EXPECT_FALSE(Master());
}

}
