/*
 * Checks that audio widgets and a custom cursor stay in step with the device state behind them.
 * Widgets are spawned from YAML and moved through their own slider and toggle, after which the
 * master player, the label or the logged errors are read. Both tests load the settings through the
 * same hook, as the managers they start are configured from settings files.
 */
#include "audio/manager/AudioManager.h"
#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "kit/Pointer.h"
#include "presentation/behaviours/Cursor.h"
#include "presentation/behaviours/Followers.h"

using namespace PavroKit;
using Testing::TestApp;

namespace {

// Tied to the Registration phase by name, whereas the managers' own hooks name no phase.
const TestApp::Hook loadSettings{Engine::StartupPhase::Registration, &PavroSettings::Initialize};

}

TEST(AudioPlayerWidgets, ShowAndChangeTheirPlayerAndAreInertWithoutOne) {
    TestApp app({.files = {{"Pavro Settings/Audio.asset.yaml", "!PavroKit::AudioSettings {}"},
                           {"Pavro Settings/Sounds.asset.yaml", "!PavroKit::SoundsSettings {}"},
                           {"Pavro Settings/Music.asset.yaml", "!PavroKit::MusicSettings {}"}},
                 .hooks = {loadSettings, &AudioManager::Initialize}});
    const auto master = AudioManager::GetAudioPlayer({});
    master->SetVolume(0.125f);

    const auto row =
        app.Spawn("components: [!Engine::Canvas {}, !Engine::Label {}, !Engine::Slider {}, !Engine::Toggle {}, "
                  "!PavroKit::AudioPlayerSettingsUI { volumeSlider: '@', volumeText: '@', muteToggle: '@' }]");
    // A volume of 0.125 is 12.5 percent and shows as 12, while 0.375 is 37.5 percent and shows as
    // 38 below: halves go to the even number. Both volumes are exact in binary, so they really are
    // ties.
    EXPECT_EQ(row->GetComponent<Engine::Label>()->Text(), "12");
    row->GetComponent<Engine::Slider>()->SetValue(0.375f);
    row->GetComponent<Engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(row->GetComponent<Engine::Label>()->Text(), "38");
    EXPECT_TRUE(master->IsMuted());

    const auto slider =
        app.Spawn<Engine::Slider>("components: [!Engine::Slider {}, !PavroKit::AudioPlayerVolumeSlider {}]");
    // The new slider takes its value from the player, which the first slider left at 0.375, and
    // does not impose one of its own.
    EXPECT_EQ(slider->Value(), 0.375f);
    slider->SetValue(0.5f);

    // No player goes by this name in the app, so the slider reports that once. Moving it to 1 must
    // not spill over to the master, which stays at the 0.5 set above.
    app.Spawn<Engine::Slider>("components: [!Engine::Slider {}, "
                              "!PavroKit::AudioPlayerVolumeSlider { targetAudioPlayer: AdditionalSoundPlayer }]")
        ->SetValue(1);
    EXPECT_EQ(app.TakeErrors("no audio player to control"), 1);
    EXPECT_EQ(master->Volume(), 0.5f);
}

TEST(Cursor, ACustomOneReplacesTheSystemsAndFollowsThePointer) {
    TestApp app({.files = {{"Hand.template.yaml", "components: [!Engine::Rect {}, !PavroKit::UICursor {}]"},
                           {"Pavro Settings/Cursor.asset.yaml",
                            "!PavroKit::CursorSettings { enable: true, hideOSCursor: true, customCursor: Hand }"}},
                 .hooks = {loadSettings, &Cursor::Initialize}});
    Testing::MovePointer(app, {100, 200});
    EXPECT_FALSE(Engine::Screen::IsCursorVisible());
    // The custom cursor takes over the pointer's position unchanged, with no offset for its size.
    EXPECT_EQ(Cursor::CustomCursor()->Owner()->Position(), Vec3(100, 200, 0));
}
