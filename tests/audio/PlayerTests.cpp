/*
 * Exercises SFXPlayer and MusicPlayer through their static calls, on the same fixture as the
 * manager's tests. Plays are started, real time is advanced, and the result is read from the
 * sources or from the player's own queries. Sound effects come out at half the requested volume
 * because the fixture sets their VolumeScale to 0.5.
 */
#include "audio/Listening.h"
#include "audio/players/MusicPlayer.h"
#include "audio/players/SFXPlayer.h"
#include "engine/storage/Store.h"

using namespace PavroKit;
using Players = Testing::Listening;

TEST_F(Players, ASoundWaitsFadesAndCompletesInRealTime) {
    EXPECT_EQ(SFXPlayer::Play(SFXClip()), -1);
    // With 1 s of delay and 2 s of playing at half pitch, the sound ends at 3 s. At 1.5 s it is
    // halfway through its 1 s fade: 0.8 * 0.5 scale * 0.5 fade = 0.2.
    const int id = SFXPlayer::Play(Load("Short"), 0.8f, 0.5f, 1, 1);
    EXPECT_EQ(id, 0);
    app.RunFor(0.9f);
    EXPECT_EQ(Heard("Short"), -1);
    app.RunFor(0.6f);
    EXPECT_NEAR(Heard("Short"), 0.2f, 0.02f);
    app.RunFor(1.4f);
    EXPECT_TRUE(SFXPlayer::IsPlaying(id)) << "half the pitch takes twice as long";
    app.RunFor(0.2f);
    EXPECT_FALSE(SFXPlayer::IsPlaying(id));
}

TEST_F(Players, StopAllReachesPlaysOlderThanTheLatestIds) {
    const int loop = SFXPlayer::Play(Load("A"), 1, 1, 0, 0, true);
    // A newer play that has already stopped, so StopAll cannot rely on the latest id alone to find
    // the loop.
    SFXPlayer::Stop(SFXPlayer::Play(Load("Short")));
    MusicPlayer::Play(Load("B"));
    MusicPlayer::StopTrack(MusicPlayer::PlayOverlay(Load("Short")), 0);

    SFXPlayer::StopAll(0.5f);
    MusicPlayer::StopAll(0);
    EXPECT_TRUE(SFXPlayer::IsPlaying(loop));
    app.RunFor(0.6f);
    EXPECT_FALSE(SFXPlayer::IsPlaying(loop));
    EXPECT_EQ(Heard("B"), -1);
}

TEST_F(Players, TheMainTrackGivesWayToAnOverlayAndReturns) {
    MusicPlayer::Play(Load("A"), 0.6f);
    const int overlay = MusicPlayer::PlayOverlay(Load("B"), 1, 0, 1);
    app.RunFor(0.5f);
    // The main track is halfway through its 1 s fade-out, and the overlay waits until that is
    // over.
    EXPECT_NEAR(Heard("A"), 0.3f, 0.02f);
    EXPECT_EQ(Heard("B"), -1);
    app.RunFor(0.6f);
    EXPECT_EQ(Heard("B"), 1);

    // A main track started under an overlay plays silently until the overlay has gone.
    MusicPlayer::Play(Load("Short"), 0.4f, 1);
    EXPECT_EQ(Heard("Short"), 0);
    MusicPlayer::StopOverlay(2);
    EXPECT_FALSE(MusicPlayer::IsPlaying(overlay));
    app.RunFor(1.9f);
    EXPECT_EQ(Heard("Short"), 0);
    app.RunFor(0.7f);
    EXPECT_EQ(Heard("Short"), 0.4f);
}

TEST_F(Players, MutesSurviveARestartAndReachNewSources) {
    SFXPlayer::SetIsMuted(true);
    Engine::Store::SetInt("PAVROKIT_MUSICPLAYER_ISMUTED", 2);
    app.Restart();
    EXPECT_EQ(Engine::Store::GetInt("PAVROKIT_SFXPLAYER_ISMUTED"), 1);
    // The default of -1 shows that a 0 was really stored: the 2 was read as not muted and written
    // back.
    EXPECT_EQ(Engine::Store::GetInt("PAVROKIT_MUSICPLAYER_ISMUTED", -1), 0);

    SFXPlayer::Play(Load("A"));
    SFXPlayer::Play(Load("B"));
    EXPECT_EQ(Heard("B"), 0);
    SFXPlayer::SetIsMuted(false);
    EXPECT_EQ(Heard("B"), 0.5f);
}

TEST_F(Players, TheDefaultTrackStartsOnceAtItsScene) {
    auto& files = app.NextLaunch().files;
    files["Pavro Settings/Old.asset.yaml"] =
        "!PavroKit::MusicPlayerSettings { DefaultTrack: A, DefaultTrackCenterScene: 1 }";
    files["project.yaml"] = "scenes: [Zero, One]";
    files["Zero.scene.yaml"] = files["One.scene.yaml"] = "";
    app.Restart();
    for (const bool starts : {true, false}) {
        EXPECT_FALSE(MusicPlayer::GetPlayingMainTrack());
        Engine::Scenes::Load(1);
        app.Step();
        EXPECT_EQ(MusicPlayer::GetPlayingMainTrack() == Load("A"), starts);
        // Leaves no main track, so the second round shows that loading the scene again does not
        // start the default track anew.
        MusicPlayer::Stop();
    }
}

TEST_F(Players, ADisabledPlayerSaysSoAndPlaysNothing) {
    app.NextLaunch().files["Pavro Settings/SFX.asset.yaml"] = "!PavroKit::SFXPlayerSettings { Enabled: false }";
    app.Restart();
    EXPECT_EQ(SFXPlayer::Play(Load("A")), -1);
    EXPECT_EQ(app.TakeErrors("SFX Player - SFX Player is not enabled, please enable it from Pavro Kit > Settings > "
                             "SFX Player to be able to play sound effects."),
              1);
}
