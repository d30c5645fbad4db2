/*
 * Puts equipment on a character and takes it off, keeping slots, stats, looks and combat in step.
 * Creation prepares the slots and indexes them by category, which has to happen before any lookup;
 * the start then loads the saved pieces and fills slots left empty with mandatory ones. Equip and
 * UnequipAt mirror each other, and each raises the general change events last, when its own work
 * is done. They also call each other: Equip to free a position in a full slot, UnequipAt to bring
 * in a mandatory replacement.
 */
#include "combat/equipment/CharacterEquipment.h"

#include "combat/customization/CustomizableCharacter.h"
#include "combat/fighting/CharacterCombat.h"
#include "combat/stats/StatsContainer.h"
#include "combat/weapons/Weapon.h"
#include "core/utilities/Annotations.h"
#include "engine/storage/Store.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(CharacterEquipmentModule) {}

void CharacterEquipmentModule::Initialize(Ref<CharacterEquipment> equipment) {
    // Stored first, so that OnInitialize can already use it.
    characterEquipment = std::move(equipment);
    OnInitialize();
}

ENGINE_DESCRIBE(CharacterEquipment) {
    ENGINE_FIELD(id);
    ENGINE_FIELD(slots);
    ENGINE_FIELD(defaultEquipment);
    ENGINE_FIELD(mandatoryEquipment);
    ENGINE_FIELD(weaponSlot);
    ENGINE_FIELD(loadFromResources);
    ENGINE_FIELD(pathInResources);
    ENGINE_FIELD(allPossibleEquipment);
    ENGINE_FIELD(levelOfDetails);
    ENGINE_FIELD(onInitialized);
    ENGINE_FIELD(onEquipmentChange);
    ENGINE_FIELD(onEquip);
    ENGINE_FIELD(onUnequip);
    ENGINE_FIELD(onWeaponEquipped);
    ENGINE_FIELD(onWeaponUnequipped);
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Module", "Modules"}, "modules");
    type.Check([](const CharacterEquipment& equipment, const Engine::Report& report) {
        equipment.CheckFolder<Equipment>(report, "equipment", false);
    });
}

Ref<Equipment> CharacterEquipment::Equip(Ref<Equipment> piece, int /*slotIndex*/, bool save) {
    if (!piece)
        return nullptr;

    piece = piece->GetOrCreateInstance().As<Equipment>();
    EquipmentSlot* slot = FindSlot(piece->Category());
    if (!slot)
        return nullptr;
    // An instance that is already worn stays as it is: no stats are counted twice and no event is
    // raised.
    if (slot->Find(piece))
        return piece;

    // Takes the first gap, or else the last position. With three positions, [A, empty, C] gives 1,
    // while the full [A, B, C] gives 2 and pushes C out.
    const int position = slot->Find(nullptr).value_or(slot->SlotsCount() - 1);
    // Does nothing on a gap. The mandatory piece is held back, or else emptying a slot with one
    // position would put it right where the new piece goes. An occupied position is the last one
    // here, so sorting moves nothing into it.
    UnequipAt(*slot, position, false, true);

    equippedEquipment.push_back(piece);
    slot->Put(position, piece, save);
    if (save)
        Save();

    // Stays subscribed while the piece is worn, so that a change of rarity swaps its counted
    // values; UnequipAt removes the subscription.
    piece->OnRarityChanged().Add(this, [this, worn = piece.Get()] { CountStats(worn); });
    CountStats(piece);
    // Has to come before WeaponOf, which finds the weapon on the spawned look.
    ShowLook(*piece);
    if (const auto weapon = WeaponOf(*piece)) {
        if (characterCombat)
            characterCombat->EquipWeapon(weapon, false, {}, piece);
        onWeaponEquipped.Raise(weapon, piece);
    }

    onEquipmentChange.Raise();
    onEquip.Raise(piece);
    return piece;
}

void CharacterEquipment::Unequip(std::string_view slotCategory, Ref<Equipment> piece, bool save,
                                 bool supressMandatoryEquipment) {
    EquipmentSlot* slot = FindSlot(slotCategory);
    if (!slot)
        return;

    // The subtraction belongs to the second case only. [A, B, empty] has its first gap at 2, so B
    // at 1 comes off; a full slot of three gives 2; an empty slot gives -1, and nothing happens.
    const int position = piece ? slot->Find(piece).value_or(-1) : slot->Find(nullptr).value_or(slot->SlotsCount()) - 1;
    if (position >= 0)
        UnequipAt(*slot, position, save, supressMandatoryEquipment);
}

void CharacterEquipment::UnequipAllEquipmentInSlot(std::string_view slotCategory, bool save,
                                                   bool supressMandatoryEquipment) {
    EquipmentSlot* slot = FindSlot(slotCategory);
    if (!slot || !slot->HasAnyEquipment())
        return;

    // Runs backwards because an auto-sorted slot closes its gaps: going forwards over [A, B],
    // clearing 0 would move B there, and the step to 1 would miss it.
    for (int position = slot->SlotsCount() - 1; position >= 0; --position)
        UnequipAt(*slot, position, false, supressMandatoryEquipment);
    if (save)
        Save();
}

void CharacterEquipment::EquipApplicableMandatoryEquipment() {
    for (const Ref<Equipment>& piece : mandatoryEquipment)
        if (const EquipmentSlot* slot = piece ? FindSlot(piece->Category()) : nullptr; slot && !slot->HasAnyEquipment())
            Equip(piece, -1, false);
}

const EquipmentList* CharacterEquipment::GetEquipmentInSlot(std::string_view category) const {
    const EquipmentSlot* slot = FindSlot(category);
    return slot ? &slot->CurrentEquipment() : nullptr;
}

bool CharacterEquipment::IsEquipmentMandatory(const Ref<Equipment>& piece) const {
    // Worn pieces are instances, so they are matched with the listed piece by original ID, not by
    // reference.
    const Ref<Equipment> mandatory = piece ? MandatoryPieceFor(piece->Category()) : nullptr;
    return mandatory && mandatory->OriginalID() == piece->OriginalID();
}

Ref<Equipment> CharacterEquipment::GetOriginalEquipment(std::string_view originalID) const {
    return FindOriginal(originalID, allPossibleEquipment);
}

void CharacterEquipment::Save() const {
    if (id.empty())
        return;

    // Built from the saveable lists, so a piece equipped without saving is not written, though it
    // is worn.
    EquipmentList positions;
    for (const EquipmentSlot& slot : slots)
        std::ranges::copy(slot.CurrentSaveableEquipment(), std::back_inserter(positions));
    Engine::Store::SetString(ContentKey(), ListInstances(positions));
}

void CharacterEquipment::Load() {
    if (id.empty())
        return;

    // The stored text is read in full before the first Equip overwrites it. Equipping with `save`
    // set keeps the restored pieces in the saveable lists; without it, the next save would drop
    // them.
    Restore(
        Engine::Store::GetString(ContentKey(), DefaultContent()), {this, LogTag(), "equipment", "equipment"},
        [this](std::string_view originalID) { return GetOriginalEquipment(originalID); },
        [this](const Storable& instance) { Equip(instance.As<Equipment>(), -1, true); });
}

void CharacterEquipment::OnCreated() {
    Base::OnCreated();
    statsContainerProvider = GetComponent<IStatsContainerProvider>();
    customizableCharacter = GetComponent<CharacterCustomization::CustomizableCharacter>();
    characterCombat = GetComponent<CharacterControls::CharacterCombat>();

    const auto reportRepeated = [this](std::string_view what, std::string_view category) {
        PavroDebugger::Log(LogTag(), fmt::format("There is more than one {} of the category ({}).", what, category),
                           LogType::Error, this);
    };
    for (EquipmentSlot& slot : slots) {
        slot.Prepare();
        // The map points into `slots`, so that vector must not be resized or reordered from here
        // on. For a repeated category the first slot is kept, and lookups don't reach the others.
        if (!slotByCategory.emplace(slot.Category(), &slot).second)
            reportRepeated("slot", slot.Category());
    }
    for (const Ref<Equipment>& piece : mandatoryEquipment)
        if (piece && piece != MandatoryPieceFor(piece->Category()))
            reportRepeated("mandatory piece", piece->Category());

    // Comes last, so that modules find the slots and the sibling components ready.
    ForEachModule([this](CharacterEquipmentModule& module) { module.Initialize(this); });
}

void CharacterEquipment::OnStarted() {
    Base::OnStarted();
    // Saved pieces claim their slots first, so mandatory ones only go where nothing was restored.
    // The flag is set before the event, so listeners already see it as true.
    Load();
    EquipApplicableMandatoryEquipment();
    isInitialized = true;
    onInitialized.Raise();
}

EquipmentSlot* CharacterEquipment::FindSlot(std::string_view category) const {
    const auto found = slotByCategory.find(category);
    return found != slotByCategory.end() ? found->second : nullptr;
}

Ref<Equipment> CharacterEquipment::MandatoryPieceFor(std::string_view category) const {
    for (const Ref<Equipment>& piece : mandatoryEquipment)
        if (piece && piece->Category() == category)
            return piece;
    return nullptr;
}

void CharacterEquipment::UnequipAt(EquipmentSlot& slot, int position, bool save, bool supressMandatoryEquipment) {
    // A copy, because clearing the position resets the entry while the piece is still needed
    // below.
    const Ref<Equipment> piece = slot.CurrentEquipment()[position];
    if (!piece)
        return;

    std::erase(equippedEquipment, piece);
    slot.Clear(position);
    if (save)
        Save();

    piece->OnRarityChanged().Remove(this);
    DiscountStats(piece);
    // Looked up before HideLook, which takes away the object that carries the weapon.
    if (const auto weapon = WeaponOf(*piece)) {
        if (characterCombat)
            characterCombat->UnequipWeapon(weapon);
        onWeaponUnequipped.Raise(weapon);
    }
    HideLook(*piece);

    // Waits until the old look is gone, so that hiding it can't undo the new one. The
    // replacement's onEquip is therefore raised before this piece's onUnequip. Without a mandatory
    // piece, Equip gets null and returns.
    if (!supressMandatoryEquipment && !slot.HasAnyEquipment())
        Equip(MandatoryPieceFor(slot.Category()), -1, true);

    onEquipmentChange.Raise();
    onUnequip.Raise(piece);
}

// Serves the first count and later recounts alike. A piece not counted yet starts from an empty
// list, so nothing is removed; one counted with 5 that now gives 8 has 8 added and then 5 removed.
void CharacterEquipment::CountStats(const Ref<Equipment>& piece) {
    if (!statsContainerProvider || countedStatValues[piece] == piece->StatValues())
        return;

    // The new values go in first: a stat that loses its last value loses its manipulators too.
    const StatValueList outdated = std::exchange(countedStatValues[piece], piece->StatValues());
    statsContainerProvider->StatsContainer().AddStatValues(piece->StatValues());
    statsContainerProvider->StatsContainer().RemoveStatValues(outdated);
}

void CharacterEquipment::DiscountStats(const Ref<Equipment>& piece) {
    // Removes what was recorded, not what the piece gives now, so exactly the added values come
    // out. Extracting the entry also makes the next equip start from nothing.
    if (const auto counted = countedStatValues.extract(piece); counted && statsContainerProvider)
        statsContainerProvider->StatsContainer().RemoveStatValues(counted.mapped());
}

void CharacterEquipment::ShowLook(Equipment& piece) const {
    if (IsWornAsSkin(piece)) {
        piece.SetEquipmentInstanceGO(customizableCharacter->ApplyMeshCustomization(piece.LoadSkin(levelOfDetails)));
    } else if (const Ref<SceneObject> look = piece.HasGO(levelOfDetails) ? piece.LoadGO(levelOfDetails) : nullptr) {
        const Ref<SceneObject> spawned = Engine::Clone(look, Owner());
        spawned->SetName(look->Name());
        piece.SetEquipmentInstanceGO(spawned);
    }
}

void CharacterEquipment::HideLook(const Equipment& piece) const {
    // Passing `true` brings back the base customization of the skin's category, if it has one.
    if (const auto skin = IsWornAsSkin(piece) ? piece.LoadSkin(levelOfDetails) : nullptr)
        customizableCharacter->RemoveMeshCustomization(skin->Category(), true);
    else if (piece.HasGO(levelOfDetails))
        Engine::Destroy(piece.EquipmentInstanceGO());
    piece.ReleaseLoadedObjects();
}

Ref<Weaponry::Weapon> CharacterEquipment::WeaponOf(const Equipment& piece) const {
    // Gives none until ShowLook has stored an instance, and for pieces of any category but the
    // weapon slot's.
    const Ref<SceneObject>& look = piece.EquipmentInstanceGO();
    return look && piece.Category() == weaponSlot.Value() ? look->GetComponent<Weaponry::Weapon>() : nullptr;
}

std::string CharacterEquipment::ContentKey() const {
    // Characters with the same `id` share one stored entry.
    return fmt::format("EQUIPMENT_{}_CONTENT", id);
}

std::string CharacterEquipment::DefaultContent() const {
    // Builds the same kind of text that Load restores from: originals `sword` and `helm` give
    // `sword_0,helm_0`.
    std::string content;
    for (const Ref<Equipment>& piece : defaultEquipment)
        if (piece)
            content += fmt::format("{}{}_0", content.empty() ? "" : ",", piece->OriginalID());
    return content;
}

std::string CharacterEquipment::LogTag() const {
    return fmt::format("Character Equipment ({})", id);
}

}
