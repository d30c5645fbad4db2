/*
 * Requests the banner one frame after being enabled, and on disabling cancels a pending request
 * before hiding the banner.
 */
#include "ads/components/BannerAdScene.h"

#include "ads/facade/PavroAds.h"

namespace PavroKit::Ads {

ENGINE_DESCRIBE(BannerAdScene) {
    ENGINE_FIELD(sourceName);
}

void BannerAdScene::OnEnabled() {
    StartRoutine(ShowNextFrame());
}

void BannerAdScene::OnDisabled() {
    StopAllRoutines();
    PavroAds::HideBannerAd();
}

Routine BannerAdScene::ShowNextFrame() {
    co_await Engine::NextFrame();
    PavroAds::ShowBannerAd(sourceName);
}

}
