// The shop's strip of cards: drawing, laying out, locking and prices.
#include "ads/facade/PavroAds.h"
#include "audio/players/SFXPlayer.h"
#include "core/saving/PavroSaveSystem.h"
#include "economy/consumables/Consumable.h"
#include "engine/storage/Store.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "levels/shop/InRunShopScreen.h"
#include "presentation/services/FleetingMessages.h"

namespace PavroKit::Roguelike {

// Neither charges for the draw nor counts it: OnRerollClicked pays before it calls this and raises
// the count afterwards. The result is that of DisplayCards, so an empty draw gives false and
// leaves the cards on the strip as they were.
bool InRunShopScreen::RerollCards() {
    locks.ClearUnlockedEquipment();
    return DisplayCards(testShowAllCards ? tempAllShopEquipmentToDisplay : inRunShopCardsHandler->GetRandomCards());
}

bool InRunShopScreen::DisplayCards(const ShopOffers& offers, bool mayBeEmpty) {
    UpdateCurrencyText();
    if (offers.empty() && !mayBeEmpty) {
        LogInfo("Equipments list received is empty, will not display the screen.");
        return false;
    }

    if (isVisible) {
        PopulateCards(offers);
        SFXPlayer::Play(changeCardsAudio);
    } else {
        // An opening that is still running is stopped first, so that two of these routines do not
        // work on the screen at once.
        opening.Stop();
        opening = StartRoutine(Open(offers));
    }
    scrollRect->SetHorizontalNormalizedPosition(0);
    return true;
}

// Instances are made here, so the cards do not share state with the configured goods. Empty
// entries in the item list are skipped.
ShopOffers InRunShopScreen::AllEquipmentToDisplay() const {
    ShopOffers offers;
    InRunShopCardsHandler::AddWeapons(offers, weaponEquipment, {0, weaponsMaxRarity->ValueInt()});
    for (const auto& item : itemEquipment)
        if (item)
            offers.push_back(item->CreateInstance().As<RPG::CombatEquipment>());
    return offers;
}

void InRunShopScreen::PopulateCards(const ShopOffers& offers) {
    // Brings the number of cards to the number of offers. Without a pool no card can be added, so
    // the loops below count the cards and not the offers, which keeps their index inside the
    // offers.
    while (shopCardsPool && shopCards.size() < offers.size())
        shopCards.push_back(shopCardsPool->RequestUnit(cardsGroupHolder));
    while (shopCards.size() > offers.size())
        ReleaseCard(shopCards.back());

    // Locked offers take the first places, instead of what was drawn for them.
    for (int i = 0; i < std::ssize(shopCards); ++i) {
        // With five offers and two locks, cards 0 and 1 show the locked goods and cards 2 to 4
        // show offers 2 to 4, while offers 0 and 1 are dropped. Locks beyond the number of offers
        // get no card.
        const bool locked = i < std::ssize(locks.LockedEquipment());
        const Ref<RPG::Equipment> equipment = locked ? locks.LockedEquipment()[i] : Ref<RPG::Equipment>(offers[i]);
        InRunShopCard& card = *shopCards[i];
        card.Populate({.equipment = equipment,
                       .equipmentTypeIcon = TypeIconOf(equipment),
                       .currency = shopMainCurrency,
                       .lockPrice = lockPrice,
                       .currentWaveIndex = locks.PriceWave(equipment, currentWaveIndex),
                       .rvAvailable = isRVAvailableThisInstance,
                       .lockAvailable = IsReturningPlayer()});
        if (locked)
            card.LockCard();
        BindCard(i);
        card.CardHolder()->SetActive(true);
    }

    // A showing that comes back keeps each card where it was, and only then its lock and its price.
    for (int i = 0; i < std::min(std::ssize(shopCards), std::ssize(restoredCards)); ++i) {
        const SavedShowing::Card& saved = restoredCards[i];
        const Ref<RPG::Equipment>& goods = shopCards[i]->DisplayedEquipment();
        // Locking has to wait until the loop above is done, since that loop asks for the locked
        // goods again for each card: goods from card 3, locked beforehand, would be laid out on
        // card 0. A locked entry must carry its price wave, which is read without a check.
        if (saved.isLocked) {
            shopCards[i]->LockCard();
            locks.Lock(goods, *saved.priceWave);
        } else if (saved.priceWave) {
            locks.KeepPrice(goods, *saved.priceWave);
        }
    }
    // Emptied in the same step as it is tested, so the next draw does not inherit these locks. The
    // prices need a second pass because the cards were populated before their saved price waves
    // were known.
    if (!std::exchange(restoredCards, {}).empty())
        RefreshCardPrices();
    RefreshWeaponsCardsMergeState();
    SaveShowing();
}

void InRunShopScreen::SaveShowing() const {
    // Once it has closed, nothing is left to come back to. Each change of it is a draw or a trade that the player
    // sees, at a player's pace.
    if (isVisible) {
        SavedShowing::Of(shopCards, locks, rerollCount, isRVAvailableThisInstance).Save();
        Engine::Store::SaveNow();
    }
}

// Builds two lists that stay aligned by index, which PopulateCards relies on. If A, B and C were
// saved and B is no longer sold, both lists hold A and C. Weapons get their saved rarity back
// through CreateWeapon.
ShopOffers InRunShopScreen::RestoreCards(std::span<const SavedShowing::Card> saved) {
    ShopOffers offers;
    restoredCards.clear();
    for (const SavedShowing::Card& card : saved) {
        const auto goods = FindGoods(card.goodsID);
        if (!goods)
            continue;
        offers.push_back(goods.As<RPG::InRunShopWeapon>() ? CreateWeapon(goods, card.rarity)
                                                          : goods->CreateInstance().As<RPG::CombatEquipment>());
        restoredCards.push_back(card);
    }
    return offers;
}

// Uses `restoredCards` as scratch space, so it must not run between RestoreCards and the
// PopulateCards that belongs to it. A lock without a saved price wave takes the current one, which
// therefore has to be set by then.
void InRunShopScreen::RestoreCarriedLocks() {
    const ShopOffers goods = RestoreCards(SavedShowing::LoadCarriedLocks());
    for (std::size_t i = 0; i < goods.size(); ++i)
        locks.Lock(goods[i], restoredCards[i].priceWave.value_or(currentWaveIndex));
    // Left filled, the list would make the next PopulateCards apply these locks to whatever cards
    // lie at the same indices.
    restoredCards.clear();
}

// Returns the original and not an instance, so callers make their own. The test list is searched
// second; null means that the goods are not sold.
Ref<RPG::Equipment> InRunShopScreen::FindGoods(std::string_view originalID) const {
    if (const auto goods = inRunShopCardsHandler->FindGoods(originalID))
        return goods;
    for (const auto& goods : tempAllShopEquipmentToDisplay)
        if (goods->OriginalID() == originalID)
            return goods->OriginalScriptableObject().As<RPG::Equipment>();
    return nullptr;
}

// The actions capture the index and not the card, so they hold only while the card keeps its
// place. Whatever shifts the strip has to bind the cards again.
void InRunShopScreen::BindCard(int cardIndex) {
    InRunShopCard& card = *shopCards[cardIndex];
    card.SetOnClickAction({this, [this, cardIndex] { OnCardClicked(cardIndex); }});
    card.SetLockAction({this, [this, cardIndex] { OnCardLockClicked(cardIndex); }});
    card.SetUnlockAction({this, [this, cardIndex] { OnCardUnlockClicked(cardIndex); }});
}

// A purchase made without a card passes null and changes nothing here. The lock goes first because
// it is looked up by the displayed equipment, which has to be read before ReleaseCard cleans the
// card.
void InRunShopScreen::RemoveCard(Ref<InRunShopCard> card) {
    if (!card)
        return;
    if (card->IsLocked()) {
        card->UnlockCard();
        locks.Unlock(card->DisplayedEquipment());
    }
    if (testLeaveCardOnEquip)
        return;

    ReleaseCard(card);
    // Removing card 1 of four moves cards 2 and 3 down to 1 and 2. With its old action, the last
    // one would ask for index 3 of a strip of three.
    for (int i = 0; i < std::ssize(shopCards); ++i)
        BindCard(i);
    SaveShowing();
}

// Takes the card by value: PopulateCards passes `shopCards.back()`, and a reference to that
// element would not survive the erase.
void InRunShopScreen::ReleaseCard(Ref<InRunShopCard> card) {
    std::erase(shopCards, card);
    if (card) {
        card->Clean();
        shopCardsPool->ReleaseUnit(card);
    }
}

// Only chooses the way to pay; the currency is taken further on, in BuyItem or BuyWeapon. A price
// of 30 with exactly 30 in hand is affordable. The video callback keeps its own references to the
// goods and the card, because it runs later and an index could be stale by then.
void InRunShopScreen::OnCardClicked(int cardIndex) {
    const Ref<InRunShopCard> card = shopCards.at(cardIndex);
    const Ref<RPG::Equipment> equipment = card->DisplayedEquipment();
    const int price = BuyingPrice(equipment, locks.PriceWave(equipment, currentWaveIndex));

    if (static_cast<float>(price) <= shopMainCurrency->Value())
        Equip(equipment, card, price);
    else if (isRVAvailableThisInstance)
        Ads::PavroAds::ShowRewardedAd("InRunShopBuy", {}, {this, [=, this] { BuyWithVideo(equipment, card); }});
    else
        ShowNotEnoughCurrency();
}

void InRunShopScreen::BuyWithVideo(const Ref<RPG::Equipment>& equipment, const Ref<InRunShopCard>& card) {
    // Cleared before the prices are refreshed, so that the cards stop offering a video. With three
    // purchases left, the saved count becomes 2 and the text reads "2/3".
    isRVAvailableThisInstance = false;
    PavroSaveSystem::SaveInt(remainingRVsKey, --remainingRVs);
    UpdateRemainingRVsText();
    RefreshCardPrices();
    Equip(equipment, card, 0);
    // Equip may return without removing a card, for instance when it opens the popup for full
    // weapon slots. This call stores the used-up video in that case too.
    SaveShowing();
}

void InRunShopScreen::OnCardLockClicked(int cardIndex) {
    InRunShopCard& card = *shopCards.at(cardIndex);
    if (!Pay(lockPrice))
        return;
    card.LockCard();
    // The wave is stored with the lock, so the goods go on being priced by it after later waves
    // have started.
    locks.Lock(card.DisplayedEquipment(), currentWaveIndex);
    SaveShowing();
}

// The price of the lock is not paid back.
void InRunShopScreen::OnCardUnlockClicked(int cardIndex) {
    InRunShopCard& card = *shopCards.at(cardIndex);
    card.UnlockCard();
    locks.Unlock(card.DisplayedEquipment());
    SaveShowing();
}

void InRunShopScreen::OnRerollClicked() {
    if (!Pay(RerollPrice()))
        return;
    RerollCards();
    // Raised after the payment, so the first reroll of a showing costs the formula's value at 0.
    // RerollCards has saved the strip with the old count, hence the second save below.
    ++rerollCount;
    UpdateRerollPrice();
    SaveShowing();
}

bool InRunShopScreen::Pay(int price) {
    const bool paid = shopMainCurrency->Deduct(static_cast<float>(price));
    if (!paid)
        ShowNotEnoughCurrency();
    return paid;
}

void InRunShopScreen::ShowNotEnoughCurrency() const {
    FleetingMessages::Show(fmt::format(R"(Not enough currency <sprite="{}", index=0>)", shopMainCurrency->ID()));
}

void InRunShopScreen::ListenToCurrency() {
    // Removing first keeps a single subscription when this is called again. The direct call at the
    // end brings the texts up to date without waiting for a change.
    shopMainCurrency->OnDisplayValueChange().Remove(this);
    shopMainCurrency->OnDisplayValueChange().Add(this, &InRunShopScreen::OnCurrencyChange);
    OnCurrencyChange();
}

void InRunShopScreen::OnCurrencyChange() const {
    UpdateCurrencyText();
    RefreshCardPrices();
    UpdateRerollPrice();
}

void InRunShopScreen::UpdateCurrencyText() const {
    currencyText->SetText(PriceText(shopMainCurrency->ID(), shopMainCurrency->DisplayValueInt()));
}

void InRunShopScreen::RefreshCardPrices() const {
    for (const auto& card : shopCards)
        card->RefreshPrice(isRVAvailableThisInstance, locks.PriceWave(card->DisplayedEquipment(), currentWaveIndex));
}

// Compares with the actual value, whereas the currency text shows the display value. At a price of
// 12, a value of 11 gives the unaffordable colour and the fade, and 12 gives neither.
void InRunShopScreen::UpdateRerollPrice() const {
    const int price = RerollPrice();
    const bool affordable = price <= shopMainCurrency->ValueInt();
    rerollPriceText->SetText(PriceText(shopMainCurrency->ID(), price));
    rerollPriceText->SetColor(affordable ? rerollTextColor : unaffordableTextColor);
    rerollUnaffordableBlackFade->SetActive(!affordable);
}

void InRunShopScreen::UpdateRemainingRVsText() const {
    remainingCardsRVText->SetText(fmt::format("{}/{}", remainingRVs, purchaseWithRVCount));
}

int InRunShopScreen::RerollPrice() const {
    // Rounded up from the price as it reads, not from the float's last bits.
    return static_cast<int>(
        std::ceil(Engine::Format::Decimal(rerollPriceFormula.Evaluate(static_cast<float>(rerollCount)))));
}

// A count of 1 gives false and 2 gives true. PopulateCards passes the result on as the
// availability of locks.
bool InRunShopScreen::IsReturningPlayer() const {
    return runsCountSF->ValueInt() >= 2;
}

const Ref<Engine::Sprite>& InRunShopScreen::TypeIconOf(const Ref<RPG::Equipment>& equipment) const {
    return equipment.As<RPG::InRunShopWeapon>() ? weaponTypeSprite : itemTypeSprite;
}

}
