/*
 * Fills a shop card from an offer and keeps its prices, colours and lock buttons in step with what
 * the player can pay. Populate stores the offer's currency, lock price and operation type, and
 * RefreshPrice reads them again whenever the balance or wave needs to be shown anew. Clicks are
 * passed on to three callbacks that the card's user sets separately.
 */
#include "levels/shop/views/InRunShopCard.h"

#include "economy/consumables/Consumable.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElement.h"
#include "presentation/skins/UISkin.h"

namespace PavroKit::Roguelike {

ENGINE_DESCRIBE(InRunShopCard) {
    ENGINE_FIELD(title);
    ENGINE_FIELD(description);
    ENGINE_FIELD(price);
    ENGINE_FIELD(lockPriceText);
    ENGINE_FIELD(carryLimitText);
    ENGINE_FIELD(equipmentIcon);
    ENGINE_FIELD(equipmentTypeIcon);
    ENGINE_FIELD(mergeIndicator);
    ENGINE_FIELD(cardHolder);
    ENGINE_FIELD(rvBlackFade);
    ENGINE_FIELD(lockBlackFade);
    ENGINE_FIELD(rvIcon);
    ENGINE_FIELD(cardUIE);
    ENGINE_FIELD(actionBtn);
    ENGINE_FIELD(lockBtn);
    ENGINE_FIELD(unlockBtn);
    ENGINE_FIELD(unaffordableTextColor);
    ENGINE_FIELD(skinPerRarity);
}

void InRunShopCard::Initialize() {
    // Both OnCreated and Populate call this, in either order. The guard matters for the colour: a
    // second run could take the unaffordable colour from the label and keep it as the default.
    if (std::exchange(isInitialized, true))
        return;
    defaultTextColor = price->Color();
    skinReceiver = GetComponent<UISkinReceiver>();
}

void InRunShopCard::OnEnabled() {
    // The lambdas look up the action at the moment of the click, so an action set or replaced
    // after the card was enabled still takes effect.
    actionBtn->onClick.Add(this, [this] { clickAction(); });
    lockBtn->onClick.Add(this, [this] { lockAction(); });
    unlockBtn->onClick.Add(this, [this] { unlockAction(); });
}

void InRunShopCard::OnDisabled() {
    for (const Ref<KButton>& button : {actionBtn, lockBtn, unlockBtn})
        if (button)
            button->onClick.Remove(this);
}

void InRunShopCard::Populate(const Offer& offer) {
    Initialize();
    // A reused card may still be locked from its last offer. This must come before the
    // lockAvailable check, because unlocking shows the lock button again.
    if (offer.cardOperationType == CardOperationType::Buying)
        UnlockCard();
    if (!offer.lockAvailable)
        lockBtn->Owner()->SetActive(false);

    currency = offer.currency;
    cardOperationType = offer.cardOperationType;
    lockPrice = offer.lockPrice;
    // Has to precede the skin, icon and price steps below, which all read the displayed equipment.
    displayedEquipment.Set(offer.equipment);

    skinReceiver->ApplySkin(displayedEquipment.SkinAmong(skinPerRarity));
    lockPriceText->SetText(PriceText(currency->ID(), lockPrice));
    if (carryLimitText) {
        const auto limit = CarryLimit(offer.equipment);
        carryLimitText->Owner()->SetActive(limit.has_value());
        if (limit)
            carryLimitText->SetText(fmt::format("Carry limit: {}", *limit));
    }
    title->SetText(offer.equipment->DisplayName());
    description->SetText(offer.equipment->Description());
    RefreshPrice(offer.rvAvailable, offer.currentWaveIndex);
    equipmentIcon->SetSprite(displayedEquipment.Icon());
    equipmentTypeIcon->SetSprite(offer.equipmentTypeIcon);
    SetMergeIndicator(false);
}

void InRunShopCard::RefreshPrice(bool rvAvailable, int currentWaveIndex) const {
    // A card that was cleaned has no equipment to price.
    if (!DisplayedEquipment())
        return;

    if (cardOperationType == CardOperationType::Selling) {
        price->SetText(PriceText(currency->ID(), SellingPrice(DisplayedEquipment(), currentWaveIndex)));
        // A sale costs the player nothing, so the colour goes back to the default and
        // affordability is not checked.
        price->SetColor(defaultTextColor);
        return;
    }

    const int buyingPrice = BuyingPrice(DisplayedEquipment(), currentWaveIndex);
    price->SetText(PriceText(currency->ID(), buyingPrice));
    const bool affordable = ShowAffordability(buyingPrice, *price, *rvBlackFade);
    rvIcon->SetActive(!affordable && rvAvailable);
    // The lock price is compared with the whole balance, not with what a purchase would leave: at
    // a balance of 30, a price of 30 and a lock price of 10 both show as payable.
    ShowAffordability(lockPrice, *lockPriceText, *lockBlackFade);
}

bool InRunShopCard::ShowAffordability(int amount, Engine::Label& label, SceneObject& blackFade) const {
    const bool affordable = amount <= currency->ValueInt();
    label.SetColor(affordable ? defaultTextColor : unaffordableTextColor);
    blackFade.SetActive(!affordable);
    return affordable;
}

void InRunShopCard::SetMergeIndicator(bool shown) const {
    mergeIndicator->SetActive(shown);
}

void InRunShopCard::SetLocked(bool locked) {
    unlockBtn->Owner()->SetActive(locked);
    lockBtn->Owner()->SetActive(!locked);
    isLocked = locked;
}

}
