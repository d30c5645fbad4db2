/*
 * Keeps one collection per stat and answers questions about a stat by looking up its collection.
 * Initialize prepares the accessories and base lists, then Activate feeds the base values through
 * AddStatValue, the path that run-time values take too. Each collection gets AnnounceTotal as its
 * callback, so its changes reach the same event as added values. ExternalStatsContainer wraps one
 * such container and counts dependants to decide when it is active.
 */
#include "combat/stats/StatsContainer.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit::RPG {

namespace {

void ReportError(std::string_view message, const Engine::Object* context = nullptr) {
    PavroDebugger::Log("Stats Container", message, LogType::Error, context);
}

}

ENGINE_DESCRIBE(StatsContainer) {
    ENGINE_FIELD(baseStatObjects);
    ENGINE_FIELD(statCollectionAccessories);
    ENGINE_FIELD(onStatAdded);
    ENGINE_FIELD(onStatRemoved);
    ENGINE_FIELD(onStatUpdated);
}

void StatsContainer::Initialize(bool autoActivate) {
    // The flag is set before any work and later calls are skipped whole, so Initialize(true) after
    // Initialize(false) does not activate.
    if (std::exchange(isInitialized, true))
        return;

    // The map points into statCollectionAccessories, so that vector must not grow or be reassigned
    // from here on. When two entries name one stat, emplace keeps the first and the second is
    // reported.
    for (const StatCollectionAccessories& accessories : statCollectionAccessories) {
        const Ref<Stat> stat = accessories.stat.Load();
        if (!stat)
            ReportError(fmt::format("The accessories \"{}\" have no stat.", accessories.name));
        else if (!statCollectionAccessoriesByStat.emplace(stat, &accessories).second)
            ReportError(fmt::format("The stat {} has accessories twice.", stat->ID()), stat.Get());
    }

    // Assets that are not value lists are passed over. The lists are initialized here, before
    // Activate reads their values, so that an UpgradeableStatsList has set its level by then.
    for (const PavroAsset<DataAsset>& object : baseStatObjects) {
        if (const auto list = object.Load().As<IStatValuesList>()) {
            baseStats.push_back(list);
            list->InitializeStatValues();
        }
    }

    if (autoActivate)
        Activate();
}

// Needs Initialize first: with baseStats still empty it would add nothing, yet mark the container
// active, and later calls would return at once.
void StatsContainer::Activate() {
    if (isActive)
        return;

    for (const Ref<IStatValuesList>& list : baseStats)
        AddStatValues(list->StatValues());
    isActive = true;
}

// Values and manipulators added at run time go too. baseStats stays, so a later Activate restores
// the base values alone.
void StatsContainer::Deactivate() {
    for (const std::shared_ptr<StatCollection>& collection : statCollections)
        collection->Unload();
    statCollections.clear();
    isActive = false;
}

void StatsContainer::AddStatValue(const std::shared_ptr<StatValue>& statValue) {
    if (!statValue)
        return;
    const Ref<Stat> stat = statValue->Stat();
    if (!stat)
        return ReportError("A stat value without a stat can't be added.");

    std::shared_ptr<StatCollection> collection = FindCollection(stat);
    if (collection)
        collection->AddStatValue(statValue);
    else
        collection = CreateCollection(stat, statValue);
    // By now the collection is listed, so a listener that reads the total back through the
    // container, as StatSlotUI does, finds it.
    AnnounceTotal(*collection);
}

void StatsContainer::AddStatValues(const StatValueList& statValues) {
    for (const std::shared_ptr<StatValue>& statValue : statValues)
        AddStatValue(statValue);
}

void StatsContainer::RemoveStatValue(const std::shared_ptr<StatValue>& statValue) {
    // This shared pointer keeps the collection alive after the erase below, so its stat can still
    // be passed to onStatRemoved.
    const std::shared_ptr<StatCollection> collection = statValue ? FindCollection(statValue->Stat()) : nullptr;
    if (!collection)
        return;

    if (const StatValueList& held = collection->StatValues(); held.size() == 1 && held[0] == statValue) {
        collection->Unload();
        std::erase(statCollections, collection);
        onStatRemoved.Raise(collection->Stat());
    } else {
        collection->RemoveStatValue(statValue);
    }
}

void StatsContainer::RemoveStatValues(const StatValueList& statValues) {
    for (const std::shared_ptr<StatValue>& statValue : statValues)
        RemoveStatValue(statValue);
}

bool StatsContainer::AddStatManipulator(const Ref<Stat>& stat, const std::shared_ptr<ValueManipulator>& manipulator,
                                        bool recalculate) {
    // The empty value is kept like any other, so a stat made here stays when the manipulator is
    // removed.
    if (!FindCollection(stat))
        AddStatValue(std::make_shared<StatValue>(stat, FormulasContainer()));

    const auto collection = FindCollection(stat);
    return collection && collection->AddManipulator(manipulator, recalculate);
}

void StatsContainer::RemoveStatManipulator(const Ref<Stat>& stat, const std::shared_ptr<ValueManipulator>& manipulator,
                                           bool recalculate) {
    if (const auto collection = FindCollection(stat))
        collection->RemoveManipulator(manipulator, recalculate);
}

void StatsContainer::ForceRecalculateStat(const Ref<Stat>& stat) {
    if (const auto collection = FindCollection(stat))
        collection->CalculateTotalValue();
}

float StatsContainer::GetStatTotalValue(const Ref<Stat>& stat) const {
    const auto collection = FindCollection(stat);
    return collection ? collection->TotalValue() : 0;
}

float StatsContainer::GetStatBaseValue(const Ref<Stat>& stat) const {
    const auto collection = FindCollection(stat);
    return collection ? collection->BaseValue() : 0;
}

float StatsContainer::GetStatExtraValue(const Ref<Stat>& stat) const {
    const auto collection = FindCollection(stat);
    return collection ? collection->ExtraValue() : 0;
}

std::shared_ptr<StatCollection> StatsContainer::FindCollection(const Ref<Stat>& stat) const {
    const auto found = std::ranges::find(statCollections, stat, &StatCollection::Stat);
    return found == statCollections.end() ? nullptr : *found;
}

std::shared_ptr<StatCollection> StatsContainer::CreateCollection(const Ref<Stat>& stat,
                                                                 const std::shared_ptr<StatValue>& first) {
    const auto found = statCollectionAccessoriesByStat.find(stat);
    const auto collection =
        std::make_shared<StatCollection>(stat, found == statCollectionAccessoriesByStat.end() ? nullptr : found->second,
                                         StatCollection::ChangeCallback(this, &StatsContainer::AnnounceTotal));
    // Filled before it is listed and announced, so onStatAdded listeners meet a collection that
    // has its first value.
    collection->AddStatValue(first);
    collection->EnsureOutputWritten();

    statCollections.push_back(collection);
    onStatAdded.Raise(*collection);
    return collection;
}

void StatsContainer::AnnounceTotal(StatCollection& collection) {
    onStatUpdated.Raise(collection.Stat(), collection.TotalValue());
}

ENGINE_DESCRIBE(ExternalStatsContainer) {
    type.Menu("Pavro Kit/RPG/Stats/External Stats Container");
    ENGINE_FIELD(statsContainer);
}

void ExternalStatsContainer::AddDependant() {
    ++dependants;
    Initialize();
    Activate();
}

// With two dependants, the first removal leaves 1 and the stats stay; the second leaves 0 and
// drops them.
void ExternalStatsContainer::RemoveDependant() {
    if (--dependants <= 0 && statsContainer.IsActive())
        Deactivate();
}

}
