/*
 * Ties an on-screen counter to its consumable: the icon is set anew when the bar is populated,
 * enabled or told that icons changed. With `autoSignalVisiblity` it also registers with the
 * `ConsumablesBarFetcher` on enabling and leaves on disabling, so that others can borrow it.
 */
#include "economy/bars/ConsumableUIBar.h"

#include "economy/bars/ConsumablesBarFetcher.h"
#include "economy/consumables/Consumable.h"
#include "engine/ui/Image.h"

namespace PavroKit::Consumables {

ENGINE_DESCRIBE(ConsumableUIBar) {
    ENGINE_FIELD(iconIMG);
    ENGINE_FIELD(autoSignalVisiblity);
    ENGINE_FIELD(iconIndex);
    ENGINE_METHOD(OnConsumableIconsUpdated);
}

Ref<Consumable> ConsumableUIBar::Consumable() const {
    return scriptableFloat.As<Consumables::Consumable>();
}

Ref<SceneObject> ConsumableUIBar::GetIconRT() const {
    return iconIMG ? iconIMG->Owner() : nullptr;
}

void ConsumableUIBar::Populate(const Ref<ScriptableFloat>& newFloat) {
    Base::Populate(newFloat);
    RefreshIcon();
}

void ConsumableUIBar::OnEnabled() {
    Base::OnEnabled();
    if (autoSignalVisiblity)
        ConsumablesBarFetcher::SignalBarVisible(this);
    RefreshIcon();
}

void ConsumableUIBar::OnDisabled() {
    Base::OnDisabled();
    if (autoSignalVisiblity)
        ConsumablesBarFetcher::SignalBarInvisible(this);
}

void ConsumableUIBar::RefreshIcon() {
    // Without an image, or with a float that is no consumable, the icon stays as it is.
    if (const auto shown = Consumable(); shown && iconIMG)
        iconIMG->SetSprite(shown->GetIcon(iconIndex));
}

}
