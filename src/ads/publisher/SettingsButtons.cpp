/*
 * Implements two settings buttons, one on top of the mediation SDK's consent flow and one on the
 * device identifier, which it reads afresh for the label and for each copy.
 */
#include "ads/publisher/SettingsButtons.h"

#include "ads/sdk/Sdks.h"
#include "core/utilities/KHelper.h"
#include "engine/device/Device.h"
#include "engine/text/Label.h"

namespace PavroKit::Ads {

ENGINE_DESCRIBE(MaxPrivacyPolicyButton) {}

bool MaxPrivacyPolicyButton::AreConditionsSatisfied() const {
    // A geography that is still Unknown, the configuration's default, hides the button just as
    // Other does.
    return MediationSdk().GetConfiguration().consentFlowUserGeography == IMediationSdk::UserGeography::GDPR;
}

void MaxPrivacyPolicyButton::OnClick() {
    MediationSdk().ShowConsentFlowForExistingUser([](const std::optional<IMediationSdk::ConsentError>& error) {
        Engine::Log::Info(error ? error->message + " ERROR CODE: " + error->code : "Max Consent Showing");
    });
}

ENGINE_DESCRIBE(MaxUserIDButton) {
    ENGINE_FIELD(text);
}

void MaxUserIDButton::OnCreated() {
    Base::OnCreated();
    text->SetText("ID: " + Engine::Device::Identifier());
}

void MaxUserIDButton::OnClick() {
    KHelper::CopyToClipboard(Engine::Device::Identifier());
}

}
