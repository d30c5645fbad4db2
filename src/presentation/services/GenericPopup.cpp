/*
 * Keeps one pool per popup style and shows a popup by style index. Initialize records the
 * templates, and each scene load rebuilds the pools, since the popups of the old scene are gone
 * with it. ShowBasic takes a popup from the pool on first use and then fills the same one again on
 * later calls. The popup object sets its texts, binds both buttons anew and lets its group
 * animate.
 */
#include "presentation/services/GenericPopup.h"

#include "core/pools/DynamicPool.h"
#include "core/settings/PavroSettings.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/services/CloneInactive.h"

namespace PavroKit {

namespace {

struct Style {
    Ref<GenericPopupObject> original;
    DynamicPool<GenericPopupObject> pool;
    /// Taken on first use, and reused until the next scene load.
    Ref<GenericPopupObject> popup;
};

// Filled once by Initialize. ShowBasic checks its index against this list, so a disabled service
// ignores every call.
struct State {
    /// Empty while the service is disabled.
    std::vector<Style> styles;
};

void RebuildPools() {
    for (Style& style : Engine::Global<State>().styles) {
        // A style without a template keeps its place in the list but gets no pool.
        if (!style.original)
            continue;
        // Old units are dropped before the new template goes in, so the pool cannot hand out a
        // popup of the previous scene.
        style.pool.Uninitialize();
        const Ref<SceneObject>& original = style.original->Owner();
        // The template itself is the inactive part here, so the whole clone waits until it is
        // used.
        style.pool.AddUnit(CloneWithInactive(original, *original)->GetComponent<GenericPopupObject>());
        style.pool.Initialize();
        // Makes the next ShowBasic ask the new pool instead of using the old scene's popup.
        style.popup = nullptr;
    }
}

}

void GenericPopup::Initialize() {
    const auto settings = PavroSettings::GetSettings<GenericPopupSettings>();
    if (!settings || !settings->Enabled)
        return;

    for (const auto& original : settings->BasicPopups) {
        if (!original)
            Engine::Log::Error("A popup style has no template.", settings.Get());
        // Added even when the template is null, so that style indices match the settings. If entry
        // 0 is null, entry 1 is still style 1.
        Engine::Global<State>().styles.emplace_back().original = original;
    }
    Engine::Scenes::OnLoaded().Add(&RebuildPools);
}

void GenericPopup::ShowBasic(std::string_view title, std::string_view info, std::string_view confirmButtonText,
                             std::string_view cancelButtonText, Callback<> OnConfirmAction, Callback<> OnCancelAction,
                             int styleIndex) {
    auto& styles = Engine::Global<State>().styles;
    // The signed size lets a negative index be compared correctly.
    if (styleIndex < 0 || styleIndex >= std::ssize(styles))
        return;

    Style& style = styles[styleIndex];
    // One popup serves the whole style: a call made while it is open replaces its texts and drops
    // the callbacks of the earlier call.
    if (!style.popup)
        style.popup = style.pool.RequestUnit();
    if (style.popup)
        style.popup->Show(title, info, confirmButtonText, cancelButtonText, std::move(OnConfirmAction),
                          std::move(OnCancelAction));
}

ENGINE_DESCRIBE(GenericPopupObject) {
    ENGINE_FIELD(popupUIEG);
    ENGINE_FIELD(titleTXT);
    ENGINE_FIELD(infoTXT);
    ENGINE_FIELD(confirmBtn);
    ENGINE_FIELD(confirmBtnTXT);
    ENGINE_FIELD(cancelBtn);
    ENGINE_FIELD(cancelBtnTXT);
    ENGINE_METHOD(Hide);
}

void GenericPopupObject::Show(std::string_view title, std::string_view info, std::string_view confirmButtonText,
                              std::string_view cancelButtonText, Callback<> OnConfirmAction,
                              Callback<> OnCancelAction) {
    titleTXT->SetText(title);
    infoTXT->SetText(info);
    confirmBtnTXT->SetText(confirmButtonText);
    cancelBtnTXT->SetText(cancelButtonText);

    // Has to be read before the callback is moved into Bind below.
    cancelBtn->Owner()->SetActive(static_cast<bool>(OnCancelAction));
    Bind(*confirmBtn, std::move(OnConfirmAction));
    Bind(*cancelBtn, std::move(OnCancelAction));
    popupUIEG->ChangeVisibility(true);
}

void GenericPopupObject::Hide() {
    popupUIEG->ChangeVisibility(false);
}

void GenericPopupObject::Bind(KButton& button, Callback<> action) {
    // The popup is reused, so without this a click would also run the callbacks of earlier calls.
    button.onClick.RemoveAll();
    // Hide is added ahead of the action, which may show this same popup again. In the reverse
    // order, Hide would close what the action has just opened. A subclass's override of Hide is
    // the one called.
    button.onClick.Add(this, &GenericPopupObject::Hide);
    if (action)
        button.onClick.Add(std::move(action));
}

ENGINE_DESCRIBE(GenericPopupSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(BasicPopups);
}

}
