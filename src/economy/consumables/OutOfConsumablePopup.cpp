/*
 * Fills in and shows or hides the popup that names a consumable the player has run out of.
 */
#include "economy/consumables/OutOfConsumablePopup.h"

#include "economy/consumables/Consumable.h"
#include "engine/text/Label.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::Consumables {

ENGINE_DESCRIBE(OutOfConsumablePopup) {
    ENGINE_METHOD(Hide);
}

ENGINE_DESCRIBE(OutOfConsumableUIEGPopup) {
    ENGINE_FIELD(uieg);
    ENGINE_FIELD(descriptionTXT);
}

// The amount and the callback are ignored, so this popup cannot resume the refused purchase. Both
// references must be set, as neither is tested.
void OutOfConsumableUIEGPopup::Show(const Ref<Consumable>& consumable, float, Callback<>) {
    descriptionTXT->SetText(fmt::format(R"(Out of <sprite="{}" index=0><color=#{}>{})", consumable->DisplayName(),
                                        consumable->Color().ToHexRgb(), consumable->GetDisplayName(1)));
    uieg->ChangeVisibility(true);
}

void OutOfConsumableUIEGPopup::Hide() {
    uieg->ChangeVisibility(false);
}

}
