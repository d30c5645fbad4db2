#include "ads/facade/WatchRewardedVideo.h"

#include "ads/facade/PavroAds.h"

namespace PavroKit::Ads {

Engine::TaskOf<bool> WatchRewardedVideo(std::string placement, CancellationToken token) {
    struct Outcome {
        bool rewarded = false;
        bool concluded = false;
    };
    // Shared, because the video plays on after a cancellation and reports when this task is long gone.
    const auto outcome = std::make_shared<Outcome>();
    const auto conclude = [outcome] { outcome->concluded = true; };
    PavroAds::ShowRewardedAd(placement, nullptr, [outcome] { outcome->rewarded = true; }, conclude, conclude);

    while (!outcome->concluded && !token.IsCancelled())
        co_await Engine::NextFrame();
    co_return outcome->rewarded && !token.IsCancelled();
}

}
