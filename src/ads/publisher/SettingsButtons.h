#pragma once

#include "presentation/settings/GameSettingsControls.h"

namespace Engine {
class Label;
}

namespace PavroKit::Ads {

/// Opens the ad-consent flow again. The settings popup shows it only to players in the GDPR area.
class MaxPrivacyPolicyButton final : public GameSettingsButton {
    ENGINE_TYPE(MaxPrivacyPolicyButton, GameSettingsButton);

public:
    bool AreConditionsSatisfied() const override;

protected:
    void OnClick() override;
};

/// Shows the device's id, and copies it when clicked.
class MaxUserIDButton final : public GameSettingsButton {
    ENGINE_TYPE(MaxUserIDButton, GameSettingsButton);

public:
    bool AreConditionsSatisfied() const override { return true; }

protected:
    void OnCreated() override;
    void OnClick() override;

private:
    Ref<Engine::Label> text;
};

}
