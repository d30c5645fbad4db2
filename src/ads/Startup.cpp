/*
 * Builds the table that ties the ad code's static entry points to engine startup phases, calling
 * none of them itself: settings are fetched after code load, initialization is attempted before
 * the first scene.
 */
#include "ads/Startup.h"

#include "ads/facade/PavroAds.h"
#include "ads/publisher/NorvSplashLoadingBlocker.h"
#include "ads/sockets/NorvAdsSocket.h"
#include "ads/sockets/PavroMaxAdSocket.h"

namespace PavroKit {

Engine::StartupHooks AdsStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {AfterCodeLoad, &Ads::PavroAds::FetchSettings},
        {BeforeFirstScene, &Ads::PavroAds::AttemptInitialization},
        {BeforeFirstScene, &Ads::PavroMaxAdSocket::AttemptInitialization},
        {BeforeFirstScene, &Ads::NorvAdsSocket::AttemptInitialization},
        {AfterFirstScene, &Ads::NorvSplashLoadingBlocker::Initialize},
    };
}

}
