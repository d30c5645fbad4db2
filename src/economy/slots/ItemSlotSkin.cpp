/*
 * Draws a consumable's icon, quantity and look into a slot, in two variants: one applies a skin,
 * the other sets a background sprite. Both use the same helpers for the icon, the quantity and the
 * search for a consumable's own look, and fall back to a default look when their list has no
 * entry. Each checks its list for repeats on creation, because a search stops at the first match.
 */
#include "economy/slots/ItemSlotSkin.h"

#include "core/utilities/Extentions.h"
#include "economy/consumables/Consumable.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace PavroKit {

using Consumables::Consumable;

namespace {

/// Where a consumable keeps the greyed icon that a skinner shows; one with fewer icons shows its main icon.
constexpr int unavailableIconIndex = 2;

void ShowIcon(std::span<const Ref<Engine::Image>> images, const Ref<Engine::Sprite>& icon) {
    for (const auto& image : images)
        if (image)
            image->SetSprite(icon);
}

// A slot without a label shows no quantity. The label's object is switched on as well, since it
// may have been hidden before.
void ShowQuantity(const Ref<Engine::Label>& label, int count, bool compact) {
    if (!label)
        return;

    const std::string number = compact ? IntExtentions::ToCompactNumberString(count) : std::to_string(count);
    label->SetText("<size=80%>x</size>" + number);
    label->Owner()->SetActive(true);
}

// Zero is a real override: 0 shows 0, while -1 takes the consumable's own value.
int QuantityOf(const Consumable& consumable, int quantityOverride) {
    return quantityOverride < 0 ? consumable.ValueInt() : quantityOverride;
}

// The result refers into `entries` or to `fallback`, so it is valid only as long as those are.
// `look` is a pointer to the member to return, which lets one search serve both skins and
// backgrounds.
template <class Entry, class Look>
const Look& LookOf(const Ref<Consumable>& consumable, const std::vector<Entry>& entries, Look Entry::* look,
                   const Look& fallback) {
    const auto entry = std::ranges::find(entries, consumable, &Entry::consumable);
    return entry != entries.end() ? (*entry).*look : fallback;
}

// An entry is a repeat when the search for its consumable stops at an earlier entry. In a list of
// A, B, A the third entry finds the first, so one error is logged and the first A is not reported.
template <class Entry>
void ReportRepeats(const std::vector<Entry>& entries, const Component& owner) {
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        if (std::ranges::find(entries, entry->consumable, &Entry::consumable) != entry)
            Engine::Log::Error(fmt::format("The slot {} lists a consumable twice.", owner.Name()), &owner);
}

}

ENGINE_DESCRIBE(ItemSlotSkin::ConsumableSkin) {
    ENGINE_FIELD(consumable);
    ENGINE_FIELD(skin);
}

ENGINE_DESCRIBE(ItemSlotSkin) {
    ENGINE_FIELD(icons);
    ENGINE_FIELD(iconIndex);
    ENGINE_FIELD(quantity);
    ENGINE_FIELD(compactQuantity);
    ENGINE_FIELD(consumableSkins);
    ENGINE_FIELD(defaultConsumableSkin);
}

void ItemSlotSkin::OnCreated() {
    ReportRepeats(consumableSkins, *this);
}

void ItemSlotSkin::Populate(const Ref<DataAsset>& item, int quantityOverride, bool isAvailable) {
    const auto consumable = item.As<Consumable>();
    if (!consumable)
        return;

    // `iconIndex` selects the variant in both sets of icons, so a slot keeps its variant when the
    // item is unavailable.
    ShowIcon(icons, isAvailable ? consumable->GetIcon(iconIndex) : consumable->GetLockedIcon(iconIndex));
    ShowQuantity(quantity, QuantityOf(*consumable, quantityOverride), compactQuantity);
    // The skin depends on the consumable alone; availability changes only the icon.
    ApplySkin(LookOf(consumable, consumableSkins, &ConsumableSkin::skin, defaultConsumableSkin));
}

void ItemSlotSkin::Draw(const Ref<Engine::Sprite>& icon, int count) {
    ShowIcon(icons, icon);
    ShowQuantity(quantity, count, compactQuantity);
    ApplySkin(defaultConsumableSkin);
}

ENGINE_DESCRIBE(ItemSlotSkinner::ConsumableBackground) {
    ENGINE_FIELD(consumable);
    ENGINE_FIELD(background);
}

ENGINE_DESCRIBE(ItemSlotSkinner) {
    ENGINE_FIELD(icons);
    ENGINE_FIELD(background);
    ENGINE_FIELD(quantity);
    ENGINE_FIELD(compactQuantity);
    ENGINE_FIELD(equipmentTypeHolder);
    ENGINE_FIELD(equipmentLevelHolder);
    ENGINE_FIELD(intermediaryRarityHolder);
    ENGINE_FIELD(lockedBackground);
    ENGINE_FIELD(consumableBackgrounds);
    ENGINE_FIELD(defaultConsumableBackground);
    type.Method("Populate", [](ItemSlotSkinner& self, Ref<DataAsset> item) { self.Populate(item); });
    ENGINE_METHOD(Refresh);
}

void ItemSlotSkinner::OnCreated() {
    ReportRepeats(consumableBackgrounds, *this);
}

void ItemSlotSkinner::Populate(const Ref<DataAsset>& item, int quantityOverride, bool isAvailable) {
    // Stored before the type check, so it is the last item given, of whatever type. `Refresh`
    // draws it again with the default arguments: the amount held, and available.
    curItem = item;
    const auto consumable = item.As<Consumable>();
    if (!consumable)
        return;

    ShowIcon(icons, consumable->GetIcon(isAvailable ? 0 : unavailableIconIndex));
    // An unavailable item gets the locked background whichever consumable it is; the list is
    // searched only for available ones.
    if (background)
        background->SetSprite(isAvailable ? LookOf(consumable, consumableBackgrounds, &ConsumableBackground::background,
                                                   defaultConsumableBackground)
                                          : lockedBackground);
    ShowQuantity(quantity, QuantityOf(*consumable, quantityOverride), compactQuantity);
    HideEquipmentDecorations();
}

// The level holder decides for all three: when it is unassigned or already inactive, nothing is
// touched, so filling the slot with consumables again ends here.
void ItemSlotSkinner::HideEquipmentDecorations() const {
    if (!equipmentLevelHolder || !equipmentLevelHolder->IsActiveSelf())
        return;

    for (const auto& holder : {equipmentLevelHolder, equipmentTypeHolder, intermediaryRarityHolder})
        if (holder)
            holder->SetActive(false);
}

}
