/*
 * Runs PavroAds against a simulated mediation SDK and publisher, in an app whose time each test
 * moves forward itself. The Sockets tests run once for each socket, so both must behave alike.
 * Launch writes the settings and assets that the app starts from, and callbacks made by Note add
 * words to one string, which shows what ran and in which order. The last test starts without any
 * of these settings.
 */
#include "ads/Startup.h"
#include "ads/components/RVButton.h"
#include "ads/facade/PavroAds.h"
#include "ads/simulation/SimulatedMediation.h"
#include "ads/simulation/SimulatedPublisher.h"
#include "core/settings/PavroSettings.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/storage/Store.h"
#include "kit/Pointer.h"
#include "kit/TestApp.h"

#include <gmock/gmock.h>

using namespace PavroKit;
using namespace PavroKit::Ads;
using Testing::TestApp;

namespace {

// With this delay the countdown is due after 2 seconds. The alert in Launch then counts for 1
// second before the ad.
constexpr std::string_view timerScene = R"(
components: [!PavroKit::Ads::InterstitialScene { sourceName: level, initialInterstitialDelay: 2, interstitialInterval: 1 }])";

constexpr std::string_view rvButton = R"(
components: [!Engine::Canvas {}, !Engine::Raycaster {}]
children:
  - name: Watch
    components:
      - !Engine::Image {}
      - !PavroKit::KButton {}
      - !PavroKit::Ads::RVButton { loadingIndicator: "@Spinner" }
    children: [{ name: Spinner, components: [!PavroKit::MotionFactory::InOutMotionController {}] }])";

SimulatedMediation& Sdk() {
    return SimulatedMediation::Current();
}

/// The parameter is the socket that is switched on: "Max" or "Norv".
class Sockets : public testing::TestWithParam<std::string> {
protected:
    static TestApp::Options Launch(std::string_view socket) {
        TestApp::Options options{.files = {{"Next.scene.yaml", ""},
                                           {"NoAds.asset.yaml", "!PavroKit::ScriptableFloat {}"},
                                           {"Alert.template.yaml", R"(
components:
  - !PavroKit::Ads::TimerInterstitialAlert
    time: 1
    OnShow: { target: "@Countdown", call: SetActive, with: true }
    OnHide: { target: "@Countdown", call: SetActive, with: false }
children: [{ name: Countdown, active: false }])"},
                                           {"Pavro Settings/Ads.asset.yaml", R"(!PavroKit::Ads::PavroAdsSettings
{ enabled: true, autoLoadInterstitialAds: true, autoLoadRewardedAds: true, defaultInterstitialAlert: Alert, noAdsSF: NoAds })"}},
                                 .hooks = {{Engine::StartupPhase::Registration, &PavroSettings::Initialize}}};
        // Writes settings for both sockets and enables only the one under test.
        for (const std::string_view name : {"Max", "Norv"})
            options.files[fmt::format("Pavro Settings/{}.asset.yaml", name)] =
                fmt::format("!PavroKit::Ads::{}AdsSocketSettings {{ enabled: {} }}", name, name == socket);
        std::ranges::copy(AdsStartupHooks(), std::back_inserter(options.hooks));
        return options;
    }

    // Gives the startup and the first loads time to run before the test begins.
    void SetUp() override { app.RunFor(0.5f); }

    Callback<> Note(std::string what) {
        // Each word ends in a space, so the expected strings below do too.
        return [this, what = std::move(what)] { notes += what + ' '; };
    }
    static bool CountdownShows() { return Engine::Scenes::FindObject("Countdown") != nullptr; }

    // Declared before the app and so destroyed after it: a callback that runs while the app shuts
    // down still has a string to write to.
    std::string notes;
    TestApp app{Launch(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Ads, Sockets, testing::Values("Max", "Norv"), [](const auto& test) { return test.param; });

TEST_P(Sockets, ARewardedButtonGrantsOnceAndOnlyForAWholeVideo) {
    const auto button = app.Spawn<RVButton>(rvButton);
    button->Initialize("revive", Note("reward"));
    // Waits for a loaded video, taps, and calls `meanwhile` one second into it. The 4 seconds
    // after that let a whole video end.
    const auto watch = [&](Callback<> meanwhile) {
        ASSERT_TRUE(app.RunUntil([&] { return button->Interactable(); }));
        Testing::Tap(app, "Watch");
        app.RunFor(1);
        meanwhile();
        app.RunFor(4);
    };

    // Three attempts: one closed early, one that fails to show, and one watched to its end. Only
    // the last may add a reward.
    watch([] { Sdk().CloseAd(); });
    Sdk().showsToFail[AdFormat::Rewarded] = 1;
    watch({});
    EXPECT_EQ(notes, "");
    app.AllowErrors("can't request a unit"); // The toast, whose service this launch does not have.
    watch([] { EXPECT_TRUE(PavroAds::IsRVAdPlaying()); });
    EXPECT_EQ(notes, "reward ");
    EXPECT_FALSE(PavroAds::IsVideoAdPlaying());
}

TEST_P(Sockets, AVideoAskedForAndItsRewardEachSendTheirFramesCommitToTheDiskAtOnce) {
    const auto button = app.Spawn<RVButton>(rvButton);
    button->Initialize("revive", Note("reward"));
    ASSERT_TRUE(app.RunUntil([&] { return button->Interactable(); }));
    std::optional<int> askedIn, rewardedIn;
    // Notes the first frame in which the video counts as playing and the first in which the reward
    // has come.
    app.afterEachFrame = [&] {
        if (!askedIn && PavroAds::IsVideoAdPlaying())
            askedIn = Engine::Time::FrameCount();
        if (!rewardedIn && !notes.empty())
            rewardedIn = Engine::Time::FrameCount();
    };
    // Leaves out the commits made during the launch and while the video loaded.
    const std::size_t before = app.Commits().size();
    Testing::Tap(app, "Watch");
    app.RunFor(5);
    ASSERT_EQ(notes, "reward ");
    // The frames must differ, or one commit could pass for both.
    ASSERT_TRUE(askedIn && rewardedIn && *askedIn < *rewardedIn);

    // Neither frame writes anything of its own: what they send is what waits.
    std::vector<int> atOnce;
    for (const auto& commit : std::span(app.Commits()).subspan(before))
        if (commit.Now())
            atOnce.push_back(commit.frame);
    // Matches the whole list, so a further immediate commit would fail as well.
    EXPECT_THAT(atOnce, testing::ElementsAre(*askedIn, *rewardedIn));
}

TEST_P(Sockets, FailedLoadsBackOffUntilOneSucceeds) {
    // The failures have to be set before the launch, because rewarded ads load by themselves once
    // it starts.
    app.NextLaunch().beforeStart = [] { Sdk().loadsToFail[AdFormat::Rewarded] = 7; };
    app.Restart();
    // Seven failures wait 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 seconds, which leaves 10 for the
    // loads. The wait stops growing at 64, so that line appears twice.
    app.RunFor(200);
    EXPECT_TRUE(PavroAds::IsRewardedVideoLoaded());
    for (const int seconds : {2, 4, 8, 16, 32, 64})
        EXPECT_EQ(app.CountLines(fmt::format("Reloading rewarded ad in {} seconds.", seconds)), seconds == 64 ? 2 : 1);
}

TEST_P(Sockets, AnInterstitialRunsBehindItsCountdownAndThawsTheGame) {
    app.Spawn(timerScene);
    ASSERT_TRUE(app.RunUntil(CountdownShows, 2.2f));
    EXPECT_EQ(Time::Scale(), 0);
    // Longer than the countdown of 1 second, so the ad has replaced it. The game must stay frozen
    // from one to the other.
    app.RunFor(1.2f);
    EXPECT_FALSE(CountdownShows());
    EXPECT_TRUE(Sdk().IsShowingAd());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(app.RunUntil([] { return Time::Scale() == 1; }, SimulatedMediation::adSeconds));
}

TEST_P(Sockets, NoPathLeavesTheGameFrozen) {
    // What can go wrong once the countdown has frozen the game: the ad fails to show, the scene
    // changes during the countdown, the scene changes after 1.5 seconds, when the countdown is
    // over, or the publisher refuses. The test never takes the refusal back, so a case added after
    // it would run with shows refused.
    const std::function<void()> mishaps[] = {
        [] { Sdk().showsToFail[AdFormat::Interstitial] = 1; },
        [] { Engine::Scenes::Load("Next"); },
        [&] {
            app.RunFor(1.5f);
            Engine::Scenes::Load("Next");
        },
        [] { SimulatedPublisherAds::Current().refusesShows = true; },
    };
    for (const auto& mishap : mishaps) {
        const auto timer = app.Spawn(timerScene);
        ASSERT_TRUE(app.RunUntil(CountdownShows));
        mishap();
        Engine::Destroy(timer);
        app.RunFor(5);
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST_P(Sockets, ASecondRequestTakesTheCountdownOver) {
    PavroAds::ShowInterstitialAd("first", Note("first"), {}, {}, Note("cancelled"));
    app.RunFor(0.5f);
    PavroAds::ShowInterstitialAd("second", Note("second"));
    // Now 1.3 seconds after the first request but 0.8 after the second. A countdown still running
    // shows that it began anew, since the first would have ended at 1. The next 0.4 seconds take
    // the second to 1.2, past its end.
    app.RunFor(0.8f);
    EXPECT_TRUE(CountdownShows());
    EXPECT_EQ(Time::Scale(), 0);
    app.RunFor(0.4f);
    EXPECT_EQ(notes, "cancelled second ");
}

TEST_P(Sockets, TheNoAdsValueHoldsAcrossARestartAndSparesRewardedVideos) {
    const auto setNoAds = [](float value) { Engine::Resources::Load<ScriptableFloat>("NoAds")->Set(value); };
    // A value of 0.5 still lets the banner show, while 1.5 hides the one already there.
    setNoAds(0.5f);
    PavroAds::ShowBannerAd("level");
    EXPECT_TRUE(Sdk().IsShowingBanner());
    setNoAds(1.5f);
    EXPECT_FALSE(Sdk().IsShowingBanner());

    // The value isn't set again after this, so it has to come from what was stored.
    app.Restart();
    app.RunFor(0.5f);
    PavroAds::ShowBannerAd("level");
    PavroAds::ShowInterstitialAd("level", {}, {}, Note("failed"));
    PavroAds::ShowRewardedAd("revive", Note("shown"), Note("reward"), Note("complete"));
    app.RunFor(4);
    EXPECT_FALSE(Sdk().IsShowingBanner());
    EXPECT_EQ(notes, "failed shown reward complete ");
}

TEST_P(Sockets, ATimerThatNeverStartedKeepsTheStoredPlayTime) {
    Engine::Store::SetFloat("INITIAL_INTERSITIAL_PASSED_TIME", 1.5f);
    // Switched off before a frame has run, so the timer has counted nothing and must not write
    // that over the stored time.
    app.Spawn(timerScene)->SetActive(false);
    EXPECT_EQ(Engine::Store::GetFloat("INITIAL_INTERSITIAL_PASSED_TIME"), 1.5f);
}

TEST(Ads, WithoutASocketARewardIsGrantedAndAnInterstitialFails) {
    // No frame is run in this test, so both calls have to answer before they return.
    TestApp app;
    int rewards = 0;
    int failures = 0;
    PavroAds::ShowRewardedAd("revive", {}, [&] { ++rewards; });
    PavroAds::ShowInterstitialAd("level", {}, {}, [&] { ++failures; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(app.TakeErrors("Will succeed for now."), 1);
    EXPECT_EQ(app.TakeErrors("No active socket assigned"), 1);
}

}
