/*
 * Describes the alert's two events and the settings module's fields to the engine by name, so a
 * field added to either class needs its own line here to be described too.
 */
#include "ads/facade/PavroAdsSettings.h"

namespace PavroKit::Ads {

ENGINE_DESCRIBE(InterstitialAlert) {
    ENGINE_FIELD(OnShow);
    ENGINE_FIELD(OnHide);
}

ENGINE_DESCRIBE(PavroAdsSettings) {
    ENGINE_FIELD(enabled);
    ENGINE_FIELD(autoLoadInterstitialAds);
    ENGINE_FIELD(autoLoadRewardedAds);
    ENGINE_FIELD(defaultInterstitialAlert);
    ENGINE_FIELD(cancelInterstitialAlertOnSceneChange);
    ENGINE_FIELD(bannerBGColor);
    ENGINE_FIELD(bannerSafeAreaTopMargin);
    ENGINE_FIELD(bannerSafeAreaBotMargin);
    ENGINE_FIELD(bannerSafeAreaLeftMargin);
    ENGINE_FIELD(bannerSafeAreaRightMargin);
    ENGINE_FIELD(savePrefsOnAdShow);
    ENGINE_FIELD(noAdsSF);
}

}
