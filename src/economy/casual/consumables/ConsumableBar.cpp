/*
 * Shows an amount on the label and keeps it as a number, so that counting can start from it.
 */
#include "economy/casual/consumables/ConsumableBar.h"

#include "engine/text/Format.h"
#include "engine/text/Label.h"

namespace KCasualGameKit {

ENGINE_DESCRIBE(ConsumableBar) {
    ENGINE_FIELD(amountTXT);
    ENGINE_FIELD(iconRT);
}

void ConsumableBar::SetAmount(float amount) {
    curAmount = amount;
    amountTXT->SetText(Engine::Format::Float(amount));
}

}
