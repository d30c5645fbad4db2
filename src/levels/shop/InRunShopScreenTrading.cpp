// What the shop does to the character's equipment: buying, stacking, selling and merging, and the slots that show it.
#include "combat/abilities/Ability.h"
#include "combat/abilities/CharacterAbilities.h"
#include "combat/equipment/CharacterEquipment.h"
#include "core/saving/PavroSaveSystem.h"
#include "economy/consumables/Consumable.h"
#include "levels/shop/InRunShopScreen.h"
#include "presentation/controls/KButton.h"
#include "presentation/services/FleetingMessages.h"

namespace PavroKit::Roguelike {

using RPG::Equipment;
using RPG::InRunShopItem;
using RPG::InRunShopWeapon;

// The slots

void InRunShopScreen::CreateSlots() {
    // Slots must not outnumber positions, because the refresh methods use a slot's index to read
    // the position. A second call adds no weapon slots, as the existing ones are counted.
    while (weaponSlotsPool && weaponSlots.size() < Positions(weaponsSlot).size())
        weaponSlots.push_back(weaponSlotsPool->RequestUnit(weaponSlotsGroupHolder));

    const int itemPositions = static_cast<int>(Positions(itemsSlot).size());
    if (itemPositions < minItemSlotsCount)
        LogInfo("Character equipment items count is less than the min items to show, will limit the slots count "
                "accordingly.");
    // With the default minimum of 20, 12 positions give 12 slots and 30 give 20. RefreshItemSlots
    // adds more once items need them. Unlike the weapon loop, this one does not count existing
    // slots, so it is meant to run once.
    for (int i = 0; i < std::min(itemPositions, minItemSlotsCount); ++i)
        AddItemSlot();
}

void InRunShopScreen::AddItemSlot() {
    if (itemSlotsPool)
        itemsSlots.push_back(itemSlotsPool->RequestUnit(itemSlotsGroupHolder));
}

// Leaves the slot in whatever list holds it; the caller has to erase it there.
void InRunShopScreen::ReleaseSlot(const PavroPooler::Pool<InRunShopEquipmentSlot>& pool, const ShopSlot& slot) {
    if (slot) {
        slot->Clean();
        pool->ReleaseUnit(slot);
    }
}

void InRunShopScreen::RestoreEquipment() {
    characterEquipment->OnInitialized().Remove(this);
    // The saved flag keeps the starting weapon from being handed out again after a relaunch, even
    // if the player has sold it since.
    if (!PavroSaveSystem::LoadBool(startingWeaponKey)) {
        characterEquipment->Equip(startingWeapon, -1, true);
        PavroSaveSystem::SaveBool(startingWeaponKey, true);
    }
    RefreshWeaponUI();

    // Items need the abilities to be ready, because restoring them grants abilities. The weapons
    // do not, so their slots are already filled above.
    if (characterAbilities->IsInitialized())
        RestoreItems();
    else
        characterAbilities->OnInitialized().Add(this, &InRunShopScreen::RestoreItems);
}

// Abilities are granted anew from the carried items, each at the level that holds the item's
// stacks.
void InRunShopScreen::RestoreItems() {
    characterAbilities->OnInitialized().Remove(this);
    for (const Ref<Equipment>& carried : Positions(itemsSlot))
        if (const auto item = carried.As<InRunShopItem>(); item && item->ItemAbility())
            GrantAbility(item);
    RefreshItemSlots();
}

void InRunShopScreen::RefreshWeaponUI() {
    const auto weapons = Positions(weaponsSlot);
    if (weapons.empty())
        LogInfo("Weapons list received is empty, will not refresh weapon slots.");
    for (std::size_t i = 0; i < weaponSlots.size(); ++i) {
        if (weapons[i].As<RPG::CombatEquipment>())
            weaponSlots[i]->Populate(weapons[i]);
        else
            weaponSlots[i]->ResetSlot();
    }
    // Both calls look for partners in the slots and not in the character's equipment, so they have
    // to follow the loop that fills the slots.
    RefreshWeaponsMergeButton();
    RefreshWeaponsCardsMergeState();
}

void InRunShopScreen::RefreshItemSlots() {
    const auto items = Positions(itemsSlot);
    if (items.empty())
        return LogInfo("Items list received is empty, will not refresh items slots.");

    // Grows the list while the first position without a slot is filled. With 20 slots and 22 items
    // in 30 positions, it adds slots for positions 20 and 21 and stops at 22.
    for (std::size_t i = itemsSlots.size(); i < items.size() && items[i]; ++i)
        AddItemSlot();
    for (std::size_t i = 0; i < itemsSlots.size(); ++i) {
        if (items[i].As<InRunShopItem>())
            itemsSlots[i]->Populate(items[i], items[i]->Level());
        else
            itemsSlots[i]->ResetSlot();
    }
}

void InRunShopScreen::RefreshWeaponsMergeButton() const {
    if (Positions(weaponsSlot).empty())
        LogInfo("Equipments list received is empty, will not refresh weapon slots.");
    weaponMergeButton->Owner()->SetActive(!GetMergableWeaponSlots().empty());
}

void InRunShopScreen::RefreshWeaponsCardsMergeState() const {
    // The goods on a card are not in a slot, so the indicator means that the player carries a
    // weapon of the same kind and rarity. Items get none, since IsMergePair accepts weapons only.
    for (const auto& card : shopCards)
        card->SetMergeIndicator(IsWeaponMergable(card->DisplayedEquipment()));
}

// The span looks into the character's own list without copying it, so fetch it again after
// equipping or unequipping. An unknown category gives an empty span.
std::span<const Ref<Equipment>> InRunShopScreen::Positions(const PavroString& category) const {
    if (const RPG::EquipmentList* positions = characterEquipment->GetEquipmentInSlot(category.Value()))
        return *positions;
    return {};
}

bool InRunShopScreen::HasFreePosition(const PavroString& category) const {
    // A category without positions counts as full, because `all_of` is true for an empty range.
    return !std::ranges::all_of(Positions(category), &Ref<Equipment>::Get);
}

// Buying

void InRunShopScreen::Equip(const Ref<Equipment>& equipment, const Ref<InRunShopCard>& card, int price) {
    if (equipment.As<InRunShopItem>())
        BuyItem(equipment, card, price);
    else if (equipment.As<InRunShopWeapon>())
        BuyWeapon(equipment, card, price);
}

void InRunShopScreen::BuyItem(const Ref<Equipment>& item, const Ref<InRunShopCard>& card, int price) {
    // Checked before the payment, so a refused item costs nothing.
    if (IsAtCarryLimit(item))
        return FleetingMessages::Show("Item reached max stacks!");

    // With no position free, the character would drop another item to take this one.
    const Ref<Equipment> carried = FindCarriedItem(item);
    // The deduction stands last so that it is reached only when there is a place for the item.
    // Another stack of a carried item needs no free position.
    if ((!carried && !HasFreePosition(itemsSlot)) || !shopMainCurrency->Deduct(static_cast<float>(price)))
        return;

    if (carried) {
        SetStacks(carried, carried->Level() + 1);
    } else {
        const auto instance = item->CreateInstance().As<InRunShopItem>();
        instance->SetRarity(item->Rarity());
        // One stack. The level has to be set before GrantAbility, which copies it to the ability.
        instance->SetLevel(1);
        characterEquipment->Equip(instance, -1, true);
        if (instance->ItemAbility())
            GrantAbility(instance);
        else
            LogInfo("Item ability is null, won't equip it.");
        RefreshItemSlots();
    }
    RemoveCard(card);
}

// Takes one of three ways. A free position takes the weapon as it is, even if a partner is
// carried. With all positions full, a partner is merged with it at once, and without a partner the
// popup asks the player which weapon should make room.
void InRunShopScreen::BuyWeapon(const Ref<Equipment>& weapon, const Ref<InRunShopCard>& card, int price) {
    const bool hasRoom = HasFreePosition(weaponsSlot);
    const ShopSlot partner = hasRoom ? nullptr : GetMergableSlot(weapon);

    if (!hasRoom && !partner) {
        // Runs once the player has chosen, so it holds copies of its arguments. Payment comes
        // first: if it fails, the carried weapons stay untouched, and the proceeds of a sale
        // cannot help to cover it. The second BuyWeapon then finds a free position and gets price
        // 0, so that nothing is charged twice.
        const auto onChosen = [=, this](const ShopSlot& slot, bool sold) {
            if (!shopMainCurrency->Deduct(static_cast<float>(price)))
                return;
            MakeRoom(slot, sold);
            BuyWeapon(weapon, card, 0);
        };
        return weaponSlotsFullPopup->ShowPopup(weaponSlots, GetMergableWeaponSlots(), {this, onChosen},
                                               shopMainCurrency->ID(), currentWaveIndex);
    }

    if (!shopMainCurrency->Deduct(static_cast<float>(price)))
        return;
    if (partner) {
        // The partner has to leave first, since its position is the one that the merged weapon
        // takes. Buying a weapon of rarity 1 replaces a carried one of rarity 1 with one of rarity
        // 2, and the number of weapons stays the same.
        UnEquip(partner, true);
        weaponMergePopup->MergeWeapons(weapon, AddWeapon(weapon, weapon->Rarity() + 1));
    } else {
        AddWeapon(weapon, weapon->Rarity());
    }
    RemoveCard(card);
}

// Also refreshes the weapon slots, which is why callers may unequip without `resort` just before.
// The returned instance is what the merge popup shows as the result.
Ref<Equipment> InRunShopScreen::AddWeapon(const Ref<Equipment>& weapon, int rarity) {
    const Ref<Equipment> instance = CreateWeapon(weapon, rarity);
    characterEquipment->Equip(instance, -1, true);
    RefreshWeaponUI();
    return instance;
}

// Frees one position, either by a sale or by turning two carried weapons into one. The slots are
// not refreshed in between, so the chosen slot still shows its weapon when the second UnEquip
// reads it.
void InRunShopScreen::MakeRoom(const ShopSlot& slot, bool sold) {
    if (sold)
        return Sell(slot, false);

    const Ref<Equipment> weapon = slot->Equipment();
    if (const ShopSlot partner = GetMergableSlot(weapon)) {
        UnEquip(partner, false);
        UnEquip(slot, false);
        weaponMergePopup->MergeWeapons(weapon, AddWeapon(weapon, weapon->Rarity() + 1));
    }
}

// Items and their stacks

Ref<Equipment> InRunShopScreen::FindCarriedItem(const Ref<Equipment>& item) const {
    // Compares original IDs because the item on a card and the carried one are separate instances.
    for (const Ref<Equipment>& carried : Positions(itemsSlot))
        if (carried && carried->OriginalID() == item->OriginalID())
            return carried;
    return nullptr;
}

int InRunShopScreen::GetEquippedItemStacksCount(const Ref<Equipment>& item) const {
    const Ref<Equipment> carried = FindCarriedItem(item);
    return carried ? carried->Level() : 0;
}

bool InRunShopScreen::IsAtCarryLimit(const Ref<Equipment>& item) const {
    const auto limit = CarryLimit(item);
    // An item without a limit is never at it. With a limit of 3, two stacks give false and three
    // give true.
    return limit && GetEquippedItemStacksCount(item) >= *limit;
}

void InRunShopScreen::GrantAbility(const Ref<InRunShopItem>& carried) {
    if (const auto ability = characterAbilities->Equip(carried->ItemAbility(), {}, true)) {
        ability->SetLevel(carried->Level());
        // `emplace` keeps an entry that already exists, so RemoveItemStack has to take the old one
        // out before the item can be granted an ability again.
        abilityByEquipmentID.emplace(carried->OriginalID(), ability);
    }
}

// Keeps the ability's level equal to the item's; an item without an ability changes its own level
// only. Taking away the last stack does not come through here, but unequips the item.
void InRunShopScreen::SetStacks(const Ref<Equipment>& carried, int stacks) {
    if (const auto granted = abilityByEquipmentID.find(carried->OriginalID());
        granted != abilityByEquipmentID.end() && granted->second)
        granted->second->SetLevel(stacks);
    carried->SetLevel(stacks);
    RefreshItemSlots();
}

void InRunShopScreen::RemoveItemStack(const ShopSlot& slot, bool resort) {
    const Ref<Equipment> carried = FindCarriedItem(slot->Equipment());
    if (!carried)
        return;
    // Three stacks become two and the slot stays. SetStacks refreshes the item slots in any case,
    // so `resort` matters only for the last stack.
    if (carried->Level() > 1)
        return SetStacks(carried, carried->Level() - 1);

    characterEquipment->Unequip(itemsSlot.Value(), carried, true);
    // Extracting hands over the ability and clears the entry in one step, so a later purchase of
    // the same item can store a new one.
    if (const auto granted = abilityByEquipmentID.extract(carried->OriginalID()))
        characterAbilities->Unequip(granted.mapped());
    std::erase(itemsSlots, slot);
    ReleaseSlot(itemSlotsPool, slot);
    if (resort)
        RefreshItemSlots();
}

// Selling

void InRunShopScreen::DisplaySlotInfoPopup(const ShopSlot& slot) {
    // The popup gets its own reference to the slot for a sale that comes later. For a weapon the
    // stack count is 0, since only the item positions are searched.
    itemInfoPopup->ShowPopup(slot, TypeIconOf(slot->Equipment()), {this, [this, slot] { Sell(slot, true); }},
                             shopMainCurrency, currentWaveIndex, GetEquippedItemStacksCount(slot->Equipment()));
}

void InRunShopScreen::Sell(const ShopSlot& slot, bool resort) {
    // The price is read before UnEquip, which may clean the slot and give it back to the pool. For
    // an item, this sells one stack.
    shopMainCurrency->Add(static_cast<float>(SellingPrice(slot->Equipment(), currentWaveIndex)));
    UnEquip(slot, resort);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, since removing a stack may erase the slot from its list
void InRunShopScreen::UnEquip(ShopSlot slot, bool resort) {
    const Ref<Equipment> equipment = slot->Equipment();
    if (!equipment) {
        LogInfo("Equipment in slot is null, won't unequip it.");
    } else if (equipment.As<InRunShopItem>()) {
        RemoveItemStack(slot, resort);
    } else if (equipment.As<InRunShopWeapon>()) {
        // Without `resort`, the slot goes on showing a weapon that the character no longer has,
        // until the caller resets it or refreshes the slots.
        characterEquipment->Unequip(weaponsSlot.Value(), equipment, true);
        if (resort)
            RefreshWeaponUI();
    }
}

// Merging

bool InRunShopScreen::IsMergePair(const Ref<Equipment>& weapon, const Ref<Equipment>& other) const {
    // The identity check keeps a carried weapon from pairing with itself. With a maximum rarity of
    // 3, two equal weapons of rarity 2 are a pair and two of rarity 3 are not, so a merged rarity
    // does not exceed the maximum.
    return weapon.As<InRunShopWeapon>() && other && other != weapon && other->OriginalID() == weapon->OriginalID() &&
           other->Rarity() == weapon->Rarity() && weapon->Rarity() < weaponsMaxRarity->ValueInt();
}

ShopSlot InRunShopScreen::GetMergableSlot(const Ref<Equipment>& weapon) const {
    for (const ShopSlot& slot : weaponSlots)
        if (IsMergePair(weapon, slot->Equipment()))
            return slot;
    return nullptr;
}

// Lists each slot that has a partner, not disjoint pairs: three equal weapons give three slots,
// although only two of them can be merged with each other.
std::vector<ShopSlot> InRunShopScreen::GetMergableWeaponSlots() const {
    std::vector<ShopSlot> slots;
    for (const ShopSlot& slot : weaponSlots)
        if (IsWeaponMergable(slot->Equipment()))
            slots.push_back(slot);
    return slots;
}

void InRunShopScreen::MergeEquippedWeapons() {
    // Emptying the slots of a pair keeps it out of further pairs. The results come afterwards, so they join none.
    RPG::EquipmentList sources;
    // With five equal weapons in slots 0 to 4, slot 0 takes slot 1 and slot 2 takes slot 3. Slots
    // 1 and 3 are empty by the time the loop reaches them, and slot 4 finds no partner and keeps
    // its weapon.
    for (const ShopSlot& slot : weaponSlots) {
        const ShopSlot partner = GetMergableSlot(slot->Equipment());
        if (!partner)
            continue;
        sources.push_back(slot->Equipment());
        for (const ShopSlot& merged : {slot, partner}) {
            UnEquip(merged, false);
            // Comes after UnEquip, which reads the weapon from the slot. Without it
            // GetMergableSlot would find the weapon again.
            merged->ResetSlot();
        }
    }

    // All results are equipped before the first animation is shown, so the queue affects only what
    // the player sees.
    for (const Ref<Equipment>& source : sources)
        mergeAnimationQueue.push_back({source, AddWeapon(source, source->Rarity() + 1)});
    DisplayNextInMergeQueue();
}

void InRunShopScreen::DisplayNextInMergeQueue() {
    if (mergeAnimationQueue.empty())
        return;
    // These are references into the queue, so the entry is popped only after the popup has been
    // given both weapons. The popup receives this method as its callback, which shows the pairs
    // one after another until the queue is empty.
    const auto& [source, result] = mergeAnimationQueue.front();
    weaponMergePopup->MergeWeapons(source, result, {this, &InRunShopScreen::DisplayNextInMergeQueue});
    mergeAnimationQueue.pop_front();
}

}
