// What the settings popup is made of, and the buttons that open and close it.
#pragma once

#include "presentation/settings/GameSettings.h"

namespace PavroKit {

class KButton;
class ToggleWithMotion;

/// A section that is one button, on the same object as its `KButton`.
class GameSettingsButton : public GameSettingsSection {
    ENGINE_TYPE(GameSettingsButton, GameSettingsSection);

protected:
    void OnCreated() override;
    virtual void OnClick() = 0;

    Ref<KButton> button;
};

/// A section that switches a service on and off. It reads the service whenever it is enabled.
class GameSettingsToggle : public GameSettingsSection {
    ENGINE_TYPE(GameSettingsToggle, GameSettingsSection);

public:
    void SetValue(bool on) { OnValueChange(on); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    virtual bool IsManagerOn() const = 0;
    virtual void OnValueChange(bool on) = 0;

private:
    Ref<ToggleWithMotion> toggleWithMotion;
};

class MusicToggle final : public GameSettingsToggle {
    ENGINE_TYPE(MusicToggle, GameSettingsToggle);

public:
    bool AreConditionsSatisfied() const override;

protected:
    bool IsManagerOn() const override;
    void OnValueChange(bool on) override;
};

class SFXToggle final : public GameSettingsToggle {
    ENGINE_TYPE(SFXToggle, GameSettingsToggle);

public:
    bool AreConditionsSatisfied() const override;

protected:
    bool IsManagerOn() const override;
    void OnValueChange(bool on) override;
};

/// A toggle for something that the game does not do, so it is never shown.
class UnsupportedToggle : public GameSettingsToggle {
    ENGINE_TYPE(UnsupportedToggle, GameSettingsToggle);

public:
    bool AreConditionsSatisfied() const override { return false; }

protected:
    bool IsManagerOn() const override { return false; }
    void OnValueChange(bool) override {}
};

class NotificationsToggle final : public UnsupportedToggle {
    ENGINE_TYPE(NotificationsToggle, UnsupportedToggle);
};

class VibrationToggle final : public UnsupportedToggle {
    ENGINE_TYPE(VibrationToggle, UnsupportedToggle);
};

/// Makes the `KButton` of its object, or else its plain button, open or close the settings.
class GameSettingsControllerButton final : public Component {
    ENGINE_TYPE(GameSettingsControllerButton, Component);

public:
    enum class ButtonAction { Open, Close };

    void OnClick() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// None without either kind of button.
    Event<>* ClickEvent() const;

    ButtonAction action = ButtonAction::Open;
};

/// Writes the game's version on the label of its object.
class GameVersionText final : public Component {
    ENGINE_TYPE(GameVersionText, Component);

protected:
    void OnCreated() override;

private:
    std::string prefix = "V";
};

}
