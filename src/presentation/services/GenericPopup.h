#pragma once

#include "core/settings/SettingsModule.h"

namespace Engine {
class Label;
}

namespace PavroKit {

namespace KUI {
class UIElementsGroup;
}
class KButton;

/// Shows a two-button popup from code, in one of the styles that its settings list. Popups end with their scene.
class GenericPopup {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// There is no cancel button without `OnCancelAction`. Does nothing for a style that does not exist.
    static void ShowBasic(std::string_view title, std::string_view info, std::string_view confirmButtonText,
                          std::string_view cancelButtonText, Callback<> OnConfirmAction = nullptr,
                          Callback<> OnCancelAction = nullptr, int styleIndex = 0);
};

/// One style of `GenericPopup`. Either button hides it, and then calls back.
class GenericPopupObject : public Component {
    ENGINE_TYPE(GenericPopupObject, Component);

public:
    virtual void Show(std::string_view title, std::string_view info, std::string_view confirmButtonText,
                      std::string_view cancelButtonText, Callback<> OnConfirmAction, Callback<> OnCancelAction);
    virtual void Hide();

private:
    void Bind(KButton& button, Callback<> action);

    Ref<KUI::UIElementsGroup> popupUIEG;
    Ref<Engine::Label> titleTXT;
    Ref<Engine::Label> infoTXT;
    Ref<KButton> confirmBtn;
    Ref<Engine::Label> confirmBtnTXT;
    Ref<KButton> cancelBtn;
    Ref<Engine::Label> cancelBtnTXT;
};

class GenericPopupSettings final : public SettingsModule {
    ENGINE_TYPE(GenericPopupSettings, SettingsModule);

public:
    int Priority() const override { return 12; }
    std::string_view Name() const override { return "UI/Generic Popup"; }
    std::string_view Description() const override { return "Display generic popups with options."; }

    bool Enabled = false;
    /// By style index.
    std::vector<Ref<GenericPopupObject>> BasicPopups;
};

}
