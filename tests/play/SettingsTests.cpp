/*
 * Launches the game to check that the splash gives way to a scene without its curtain, and that
 * the settings popup stops time while it is open. The mute switches are followed from the tap
 * through a restart, in the sound players as well as in what the screen shows.
 */
#include "audio/players/MusicPlayer.h"
#include "audio/players/SFXPlayer.h"
#include "play/Game.h"
#include "presentation/controls/ToggleWithMotion.h"

using namespace PavroKit;
using Engine::Scenes;
using Testing::TapWhenReady;

namespace {

/// What the player sees: whether the knob of the row's switch is on its right.
bool LooksOn(std::string_view row) {
    const auto toggle = Scenes::FindObject(fmt::format("Settings Popup/Window/{}/Toggle", row));
    // Compares the knob with the switch's own middle, so the popup must be open and the knob must
    // have finished moving.
    const bool right = toggle->FindChild("Knob")->Position().x > Testing::Spot(toggle).point.x;
    EXPECT_EQ(right, toggle->GetComponent<ToggleWithMotion>()->IsOn()) << row;
    return right;
}

}

TEST(Splash, LeadsIntoTheGame) {
    Testing::Game app;
    EXPECT_EQ(Scenes::Active().name, "Splash");
    EXPECT_TRUE(app.RunUntil([] { return Scenes::Active().name != "Splash"; }));
    EXPECT_TRUE(app.RunUntil([] { return !Scenes::FindObject("Curtain"); }, 1));
}

TEST(Settings, PauseTheGameAndKeepTheSoundOffAcrossARestart) {
    Testing::Game app("Main Menu");
    TapWhenReady(app, "Open Settings");
    app.RunFor(0.5f);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(LooksOn("Music") && LooksOn("Sound"));
    TapWhenReady(app, "Music/Toggle");
    TapWhenReady(app, "Sound/Toggle");
    TapWhenReady(app, "Settings Popup/Window/Close");
    EXPECT_EQ(Time::Scale(), 1);

    app.Restart();
    TapWhenReady(app, "Open Settings");
    EXPECT_TRUE(MusicPlayer::IsMuted() && SFXPlayer::IsMuted());
    // Only one of the two is switched back on, which shows that the rows are kept apart.
    TapWhenReady(app, "Sound/Toggle");
    app.RunFor(0.5f);
    EXPECT_FALSE(LooksOn("Music"));
    EXPECT_TRUE(LooksOn("Sound"));
    EXPECT_FALSE(SFXPlayer::IsMuted());
}
