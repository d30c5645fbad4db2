/*
 * Holds the level and rarity of a piece of equipment: the rarity chooses a record of stats, and
 * the level is pushed into that record's values. A setter changes the field, updates the stats,
 * saves and then raises its event, whereas loading writes the fields directly and so raises
 * nothing. Skins and objects are loaded by detail index on request and released together.
 */
#include "combat/items/Equipment.h"

#include "combat/customization/Customizations.h"
#include "core/saving/StoredCounter.h"
#include "engine/storage/Store.h"

namespace PavroKit::RPG {

using Engine::Store;

namespace {

// StatValues returns a reference, so its empty answer has to outlive the call.
const StatValueList noStatValues;

bool HasIndex(const auto& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

/// The last entry for an index past the list; none for a negative one or an empty list.
template <class Entry>
const Entry* AtOrLast(const std::vector<Entry>& list, int index) {
    // With three entries, index 5 gives the entry at 2 and index -1 gives none. The negative case
    // is ruled out first, as the conversion to an unsigned size would turn it into a huge index.
    return index < 0 || list.empty() ? nullptr : &list[std::min<std::size_t>(index, list.size() - 1)];
}

template <class T>
Ref<T> LoadLook(const std::vector<PavroAsset<T>>& looks, int lod) {
    const PavroAsset<T>* look = AtOrLast(looks, lod);
    return look ? look->Load() : nullptr;
}

}

ENGINE_DESCRIBE(Equipment::RarityStats) {
    ENGINE_FIELD(rarityName);
    ENGINE_FIELD(statValues);
    type.ShortForm("statValues");
}

ENGINE_DESCRIBE(Equipment) {
    type.Menu("Pavro Kit/RPG/Equipment");
    ENGINE_FIELD(statsPerRarity);
    ENGINE_FIELD(skinLODS);
    ENGINE_FIELD(goLODS);
    ENGINE_FIELD(level);
    ENGINE_FIELD(rarity);
    ENGINE_FIELD(onLevelChanged);
    ENGINE_FIELD(onRarityChanged);
}

void Equipment::SetLevel(int newLevel) {
    // Stores the new level and compares the old one in a single step; an unchanged level neither
    // saves nor raises the event.
    if (std::exchange(level, newLevel) == newLevel)
        return;

    OnLevelChange();
    onLevelChanged.Raise(level);
}

void Equipment::SetRarity(int newRarity) {
    // Unlike SetLevel it does not compare, so setting the same rarity again still saves and raises
    // the event.
    rarity = newRarity;
    OnRarityChange();
    onRarityChanged.Raise(rarity);
}

const StatValueList& Equipment::StatValues() {
    // A rarity without a record of its own gives the empty list here, not the last record.
    return HasIndex(statsPerRarity, rarity) ? statsPerRarity[rarity].StatValues() : noStatValues;
}

void Equipment::UpdateStatsLevel() {
    if (const RarityStats* stats = AtOrLast(statsPerRarity, rarity))
        for (const std::shared_ptr<StatValue>& value : stats->StatValues())
            if (value)
                value->SetLevel(static_cast<float>(level));
}

bool Equipment::HasSkin(int lod) const {
    // Asks about exactly this index, while LoadSkin falls back on the last entry: with two skins,
    // HasSkin(2) is false, yet LoadSkin(2) loads the one at index 1.
    return HasIndex(skinLODS, lod) && skinLODS[lod].HasReference();
}

Ref<CharacterCustomization::MeshCustomization> Equipment::LoadSkin(int lod) const {
    return LoadLook(skinLODS, lod);
}

bool Equipment::HasGO(int lod) const {
    return HasIndex(goLODS, lod) && goLODS[lod].HasReference();
}

Ref<SceneObject> Equipment::LoadGO(int lod) const {
    return LoadLook(goLODS, lod);
}

void Equipment::ReleaseLoadedObjects() const {
    for (const auto& skin : skinLODS)
        skin.Release();
    for (const auto& object : goLODS)
        object.Release();
}

void Equipment::Save() {
    Base::Save();
    Store::SetInt(LevelKey(), level);
    Store::SetInt(RarityKey(), rarity);
}

void Equipment::Load() {
    Base::Load();
    // The current values serve as defaults, so a piece with nothing stored keeps the level and
    // rarity it has.
    level = StoredCounter(Store::GetInt(LevelKey(), level));
    rarity = Store::GetInt(RarityKey(), rarity);
    // The fields were written without the setters, so the stat values would otherwise keep their
    // former level.
    UpdateStatsLevel();
}

void Equipment::ClearSavedKeys() {
    Base::ClearSavedKeys();
    Store::Delete(LevelKey());
    Store::Delete(RarityKey());
}

void Equipment::OnEnabled() {
    Base::OnEnabled();
    Initialize();
}

void Equipment::OnDestroyed() {
    ReleaseLoadedObjects();
    Base::OnDestroyed();
}

void Equipment::OnLevelChange() {
    // Done before the setter raises its event, so listeners already read stats of the new level.
    UpdateStatsLevel();
    Save();
}

void Equipment::OnRarityChange() {
    // The new rarity may select another record, whose values have not yet been given the current
    // level.
    UpdateStatsLevel();
    Save();
}

std::string Equipment::LevelKey() const {
    // Built from the instance id, so that pieces of one original keep their own levels.
    return levelKey.Of(InstanceID());
}

std::string Equipment::RarityKey() const {
    return rarityKey.Of(InstanceID());
}

}
