/*
 * Plays the game against simulated ad SDKs and judges it by scenes, log lines and callbacks. A
 * test changes the simulators through Current(), either while the game runs or in a hook that runs
 * before a launch.
 */
#include "ads/facade/PavroAds.h"
#include "ads/simulation/SimulatedMediation.h"
#include "ads/simulation/SimulatedPublisher.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Device.h"
#include "play/Game.h"

using namespace PavroKit::Ads;
using Testing::Game;
using Testing::TapWhenReady;

TEST(Ads, TheSplashWaitsForBothSdks) {
    Game game({}, 1,
              [] { SimulatedMediation::Current().stallsStartUp = SimulatedPublisher::Current().stallsStartUp = true; });
    // The stalls are lifted one at a time. The second pass runs another ten seconds with the
    // publisher alone still stalled, so the splash must wait for both.
    for (bool* stalls : {&SimulatedMediation::Current().stallsStartUp, &SimulatedPublisher::Current().stallsStartUp}) {
        game.RunFor(10);
        EXPECT_EQ(Engine::Scenes::Active().name, "Splash");
        *stalls = false;
    }
    EXPECT_TRUE(game.RunUntil([] { return Engine::Scenes::Active().name != "Splash"; }, 3));
}

TEST(Ads, TheSettingsOfferConsentOnlyInTheGdprArea) {
    Game game("Main Menu");
    TapWhenReady(game, "Open Settings");
    TapWhenReady(game, "User Id");
    EXPECT_EQ(Engine::Clipboard::Text(), Engine::Device::Identifier());
    TapWhenReady(game, "Privacy");
    TapWhenReady(game, "Accept");
    game.Step(2);
    EXPECT_EQ(game.CountLines("Max Consent Showing"), 1);

    // The hook is set before Restart because the geography has to be in place as the SDK starts.
    game.NextLaunch().beforeStart = [] {
        SimulatedMediation::Current().configuration = {IMediationSdk::UserGeography::Other};
    };
    game.Restart();
    TapWhenReady(game, "Open Settings");
    EXPECT_TRUE(game.RunUntilShown("User Id"));
    EXPECT_FALSE(Game::Shows("Privacy"));
}

TEST(Ads, ThePlayerCanCloseARewardedAdEarly) {
    Game game("Main Menu");
    ASSERT_TRUE(game.RunUntil(&PavroAds::IsRewardedVideoLoaded));
    bool closed = false;
    // Closing early must reach the last callback and never the reward one, which fails the test if
    // it runs.
    PavroAds::ShowRewardedAd("test", {}, [] { ADD_FAILURE() << "rewarded"; }, [&] { closed = true; });
    TapWhenReady(game, "Close Ad");
    EXPECT_TRUE(game.RunUntil([&] { return closed; }, 0.2f));
}
