/*
 * Settles the price of a challenge attempt, either free after one frame or by a rewarded video
 * whose outcome becomes the result.
 */
#include "economy/daily/DailyChallengePlayCost.h"

#include "ads/facade/WatchRewardedVideo.h"

namespace PavroKit::MetaGame {

Engine::TaskOf<BoolOperationResult> DailyChallengePlayCost::PayCost(int, int, int, CancellationToken) {
    co_await Engine::NextFrame();
    co_return BoolOperationResult::Success;
}

Engine::TaskOf<BoolOperationResult> DailyChallengeRVPlayCost::PayCost(int, int, int, CancellationToken token) {
    const bool rewarded = !token.IsCancelled() && co_await Ads::WatchRewardedVideo("dailyChallengePlay", token);
    // Tested again because cancelling can happen during the video; the result is then Canceled
    // even if the video was rewarded.
    if (token.IsCancelled()) {
        Engine::Log::Info("Paying Cost Canceled");
        co_return BoolOperationResult::Canceled;
    }
    co_return rewarded ? BoolOperationResult::Success : BoolOperationResult::Fail;
}

}
