/*
 * Offers a rewarded video through a button and tracks whether one is loaded. Initialize stores the
 * placement and the reward; while the component is enabled, the facade's loaded and end events run
 * Refresh, which copies the current answer into isRVAvailable. OnClick goes by that copy, and
 * either asks for the ad or shows a message.
 */
#include "ads/components/RVButton.h"

#include "ads/facade/PavroAds.h"
#include "presentation/controls/KButton.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"
#include "presentation/services/FleetingMessages.h"

namespace PavroKit::Ads {

ENGINE_DESCRIBE(RVButton) {
    ENGINE_FIELD(loadingIndicator);
}

void RVButton::Initialize(std::string placement, Callback<> reward) {
    source = std::move(placement);
    onReward = std::move(reward);
}

void RVButton::OnCreated() {
    if (!GetComponent<KButton>())
        Engine::Log::Error(Engine::Identify(this) + " has no KButton on its object", this);
    if (!loadingIndicator)
        Engine::Log::Error(Engine::Identify(this) + " has no loading indicator", this);
}

void RVButton::OnEnabled() {
    // Loads and ends that happened while disabled went unheard, since OnDisabled drops the
    // listeners, so the state is read anew here.
    Refresh();
    if (const auto myButton = GetComponent<KButton>())
        myButton->onClick.Add(this, &RVButton::OnClick);
    PavroAds::Events().OnRewardedVideoLoaded.Add(this, &RVButton::Refresh);
    PavroAds::Events().OnRewardedVideoEnd.Add(this, &RVButton::Refresh);
}

void RVButton::OnDisabled() {
    if (const auto myButton = GetComponent<KButton>())
        myButton->onClick.Remove(this);
    PavroAds::Events().OnRewardedVideoLoaded.Remove(this);
    PavroAds::Events().OnRewardedVideoEnd.Remove(this);
}

void RVButton::SetInteractable(bool interactable) {
    if (const auto myButton = GetComponent<KButton>())
        myButton->SetInteractable(interactable);
}

void RVButton::Refresh() {
    // Set before the null check, since OnClick depends on it even when there is no indicator.
    isRVAvailable = PavroAds::IsRewardedVideoLoaded();
    if (!loadingIndicator)
        return;
    if (isRVAvailable)
        loadingIndicator->Hide();
    else if (!loadingIndicator->IsVisible())
        loadingIndicator->Show();
}

void RVButton::OnClick() {
    // Refresh never disables the button, so clicks without a video do arrive here.
    if (!isRVAvailable)
        return FleetingMessages::Show("Ad isn't ready yet, please try again later.");
    PavroAds::ShowRewardedAd(source, {}, {this, [this] { onReward(); }}, {},
                             [] { FleetingMessages::Show("Ad failed, please try again."); });
}

}
