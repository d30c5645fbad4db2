#pragma once

#include "audio/players/SFXClip.h"
#include "combat/equipment/EquipmentSlot.h"
#include "core/pools/PavroPooler.h"
#include "core/utilities/StaticInstance.h"
#include "levels/hud/ScreenMusic.h"
#include "levels/shop/CardLocks.h"
#include "levels/shop/InRunShopCardsHandler.h"
#include "levels/shop/SavedShowing.h"
#include "levels/shop/views/InRunShopCard.h"
#include "levels/shop/views/InRunShopPopups.h"

namespace Engine {
class Raycaster;
class ScrollView;
}

namespace PavroKit::CharacterControls {
class CharacterAbilities;
}

namespace PavroKit::RPG {
class CharacterEquipment;
}

namespace PavroKit::Roguelike {

/// The shop between waves: a strip of offers above the player's weapons and items, with the game frozen behind it.
///
/// What the player carries is saved by the character's equipment, and the slots only mirror it; an item's stacks are
/// its level. The strip and its prices are in InRunShopScreenCards.cpp, the trading in InRunShopScreenTrading.cpp.
/// `Instance` is the one that was created last.
class InRunShopScreen final : public Component, public StaticInstance<InRunShopScreen> {
    ENGINE_TYPE(InRunShopScreen, Component);

public:
    /// `onConcluded` runs once the screen has finished hiding, or at once when there is nothing to offer.
    void Show(Callback<> onConcluded);
    void Hide();

    // The strip

    /// Draws a new strip for free, and opens the screen if need be. False when nothing could be drawn.
    bool RerollCards();
    void OnRerollClicked();
    void OnCardClicked(int cardIndex);
    void OnCardLockClicked(int cardIndex);
    void OnCardUnlockClicked(int cardIndex);
    const std::vector<Ref<InRunShopCard>>& Cards() const { return shopCards; }

    // Trading

    /// Buys a fresh instance of the equipment. The card, if there is one, leaves the strip once that has succeeded.
    void Equip(const Ref<RPG::Equipment>& equipment, const Ref<InRunShopCard>& card, int price);
    /// Takes away the slot's weapon, or one stack of its item. Without `resort`, the other slots stay as they are.
    void UnEquip(ShopSlot slot, bool resort);
    /// Merges disjoint pairs: four of a kind become two.
    void MergeEquippedWeapons();
    void DisplaySlotInfoPopup(const ShopSlot& slot);

    int GetEquippedItemStacksCount(const Ref<RPG::Equipment>& item) const;
    bool IsAtCarryLimit(const Ref<RPG::Equipment>& item) const;
    const std::vector<ShopSlot>& WeaponSlots() const { return weaponSlots; }
    const std::vector<ShopSlot>& ItemSlots() const { return itemsSlots; }

private:
    struct Merge {
        Ref<RPG::Equipment> source;
        Ref<RPG::Equipment> result;
    };

    static constexpr std::string_view remainingRVsKey = "REMAINING_CARDS_RV_INRUNSHOP";
    static constexpr std::string_view startingWeaponKey = "STARTING_WEAPON_EQUIPPED";

    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void FrameUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void OnWaveStart(int waveIndex);
    void OnLevelConcluded();
    Routine Open(ShopOffers offers);
    void OnHideComplete();
    void Conclude();
    Routine AutoScroll();
    void LogInfo(std::string_view message) const;

    // The strip

    ShopOffers AllEquipmentToDisplay() const;
    /// Opens the screen with them, or lays them out in place. An empty strip opens nothing, unless it was saved so.
    bool DisplayCards(const ShopOffers& offers, bool mayBeEmpty = false);
    void PopulateCards(const ShopOffers& offers);
    void SaveShowing() const;
    /// Fresh instances of the saved cards of goods that the shop still sells, which `restoredCards` then lists.
    ShopOffers RestoreCards(std::span<const SavedShowing::Card> saved);
    void RestoreCarriedLocks();
    Ref<RPG::Equipment> FindGoods(std::string_view originalID) const;
    void BindCard(int cardIndex);
    void RemoveCard(Ref<InRunShopCard> card);
    void ReleaseCard(Ref<InRunShopCard> card);
    void BuyWithVideo(const Ref<RPG::Equipment>& equipment, const Ref<InRunShopCard>& card);
    /// Tells the player when they cannot.
    bool Pay(int price);
    void ShowNotEnoughCurrency() const;
    void ListenToCurrency();
    void OnCurrencyChange() const;
    void UpdateCurrencyText() const;
    void RefreshCardPrices() const;
    void UpdateRerollPrice() const;
    void UpdateRemainingRVsText() const;
    int RerollPrice() const;
    /// Locks and video purchases are kept from the first run.
    bool IsReturningPlayer() const;
    const Ref<Engine::Sprite>& TypeIconOf(const Ref<RPG::Equipment>& equipment) const;

    // Trading

    void CreateSlots();
    void AddItemSlot();
    static void ReleaseSlot(const PavroPooler::Pool<InRunShopEquipmentSlot>& pool, const ShopSlot& slot);
    void RestoreEquipment();
    void RestoreItems();
    void RefreshWeaponUI();
    void RefreshItemSlots();
    void RefreshWeaponsMergeButton() const;
    void RefreshWeaponsCardsMergeState() const;

    void BuyItem(const Ref<RPG::Equipment>& item, const Ref<InRunShopCard>& card, int price);
    void BuyWeapon(const Ref<RPG::Equipment>& weapon, const Ref<InRunShopCard>& card, int price);
    /// Gives the player a fresh instance; there must be room for it.
    Ref<RPG::Equipment> AddWeapon(const Ref<RPG::Equipment>& weapon, int rarity);
    void MakeRoom(const ShopSlot& slot, bool sold);
    void Sell(const ShopSlot& slot, bool resort);
    void RemoveItemStack(const ShopSlot& slot, bool resort);
    void SetStacks(const Ref<RPG::Equipment>& carried, int stacks);
    void GrantAbility(const Ref<RPG::InRunShopItem>& carried);
    Ref<RPG::Equipment> FindCarriedItem(const Ref<RPG::Equipment>& item) const;
    /// The character's positions of that category, empty ones included.
    std::span<const Ref<RPG::Equipment>> Positions(const PavroString& category) const;
    bool HasFreePosition(const PavroString& category) const;

    bool IsMergePair(const Ref<RPG::Equipment>& weapon, const Ref<RPG::Equipment>& other) const;
    bool IsWeaponMergable(const Ref<RPG::Equipment>& weapon) const { return GetMergableSlot(weapon) != nullptr; }
    /// The first slot that shows a partner for the weapon.
    ShopSlot GetMergableSlot(const Ref<RPG::Equipment>& weapon) const;
    std::vector<ShopSlot> GetMergableWeaponSlots() const;
    void DisplayNextInMergeQueue();

    /// The category of the character's equipment.
    PavroString itemsSlot;
    /// For `testShowAllCards`, as is `weaponEquipment`.
    std::vector<Ref<RPG::InRunShopItem>> itemEquipment;
    Ref<SceneObject> itemSlotsGroupHolder;
    ShopSlot itemSlotPrefab;
    Ref<InRunShopItemInfoPopup> itemInfoPopup;
    Ref<Engine::Sprite> itemTypeSprite;
    int minItemSlotsCount = 20;

    PavroString weaponsSlot;
    std::vector<Ref<RPG::InRunShopWeapon>> weaponEquipment;
    Ref<SceneObject> weaponSlotsGroupHolder;
    ShopSlot weaponSlotPrefab;
    Ref<KButton> weaponMergeButton;
    Ref<ScriptableFloat> weaponsMaxRarity;
    Ref<InRunShopWeaponsSlotsFullPopup> weaponSlotsFullPopup;
    Ref<InRunShopMergePopup> weaponMergePopup;
    Ref<Engine::Sprite> weaponTypeSprite;

    Ref<Engine::ScrollView> scrollRect;
    bool autoScrollOnShow = true;
    /// One sweep, in real seconds.
    float autoScrollDuration = 3;
    Ref<InRunShopCard> inRunShopCardPrefab;
    Ref<SceneObject> cardsGroupHolder;

    Ref<KButton> rerollButton;
    Ref<Engine::Label> rerollPriceText;
    Ref<SceneObject> rerollUnaffordableBlackFade;
    /// By the number of rerolls in this showing.
    FormulasContainer rerollPriceFormula;
    /// For each run, and at most one in a showing.
    int purchaseWithRVCount = 3;
    Ref<Engine::Label> remainingCardsRVText;

    Ref<RPG::InRunShopWeapon> startingWeapon;
    int lockPrice = 20;
    /// A player who comes to the first shop with less is raised into this range.
    FloatRange minXPAtFirstWave{25, 30};
    Ref<Consumables::Consumable> shopMainCurrency;
    Ref<Engine::Label> currencyText;
    Ref<Engine::Label> waveText;
    Ref<Engine::Label> remainingWavesText;
    Ref<KButton> nextWaveButton;
    Ref<KUI::UIElementsGroup> myUIEG;
    float blockTouchOnShowDuration = 2;
    Ref<ScriptableFloat> runsCountSF;
    Color unaffordableTextColor;

    SFXClip showAudio;
    SFXClip hideAudio;
    SFXClip changeCardsAudio;
    std::vector<Ref<Engine::AudioClip>> tracks;
    float trackVolume = 0.5f;

    bool testShowAllCards = false;
    bool testLeaveCardOnEquip = false;

    Ref<Engine::Raycaster> graphicRaycaster;
    Ref<InRunShopCardsHandler> inRunShopCardsHandler;
    Ref<RPG::CharacterEquipment> characterEquipment;
    Ref<CharacterControls::CharacterAbilities> characterAbilities;
    Ref<GameTemplates::Action::WaveSurvivorLevelManager> levelManager;
    PavroPooler::Pool<InRunShopEquipmentSlot> weaponSlotsPool;
    PavroPooler::Pool<InRunShopEquipmentSlot> itemSlotsPool;
    PavroPooler::Pool<InRunShopCard> shopCardsPool;

    bool isVisible = false;
    /// Also while it is still hiding.
    bool isUIEGVisible = false;
    bool receivedScrollInput = false;
    Callback<> onConculdedAction;
    RoutineHandle opening;
    RoutineHandle autoScroll;
    ScreenMusic music;

    /// The wave that started last, which sets the prices.
    int currentWaveIndex = 0;
    /// Else, after a relaunch between waves, the last to start was the one before the next.
    bool hasHeardWaveStart = false;
    bool savedShowingChecked = false;
    /// Of a showing that comes back, until its cards are laid out.
    std::vector<SavedShowing::Card> restoredCards;
    int rerollCount = 0;
    int remainingRVs = 0;
    bool isRVAvailableThisInstance = false;
    Color rerollTextColor;
    std::vector<Ref<InRunShopCard>> shopCards;
    CardLocks locks;
    ShopOffers tempAllShopEquipmentToDisplay;

    std::vector<ShopSlot> weaponSlots;
    std::vector<ShopSlot> itemsSlots;
    std::unordered_map<std::string, Ref<CharacterControls::Ability>> abilityByEquipmentID;
    std::deque<Merge> mergeAnimationQueue;
};

}
