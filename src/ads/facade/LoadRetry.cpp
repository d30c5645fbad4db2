/*
 * Spaces out repeated loads of an ad with a doubling delay, keeping at most one retry waiting per
 * LoadRetry.
 */
#include "ads/facade/LoadRetry.h"

#include "core/routines/PavroTasker.h"

namespace PavroKit::Ads {

namespace {

constexpr int mostDoublings = 6;

Task LoadAfter(float seconds, CancellationToken token, Callback<> load) {
    co_await PavroTasker::WaitUnscaled(seconds, token);
    if (!token.IsCancelled())
        load();
}

}

std::string LoadRetry::Schedule(AdFormat format, Callback<> load) {
    // Raised before the shift, so a first failure gives 1 << 1 = 2; the cap also keeps the shift
    // from overflowing.
    attempts = std::min(attempts + 1, mostDoublings);
    const int seconds = 1 << attempts;
    LoadAfter(static_cast<float>(seconds), pending.Renew(), std::move(load));
    return format == AdFormat::Rewarded ? fmt::format("Reloading rewarded ad in {0} seconds.", seconds)
                                        : fmt::format("Reloading interstitial in {0} seconds.", seconds);
}

}
