#pragma once

#include "combat/stats/StatCollection.h"

namespace PavroKit::RPG {

/// The stats of one actor, or of all enemies of a kind. A stat exists from its first value until its last one leaves.
class StatsContainer : public Engine::Tracked {
    ENGINE_RECORD(StatsContainer);

public:
    /// Only the first call counts.
    void Initialize(bool autoActivate);
    /// Adds the values of the base lists.
    void Activate();
    /// Drops every stat, without any event.
    void Deactivate();
    bool IsActive() const { return isActive; }

    void AddStatValue(const std::shared_ptr<StatValue>& statValue);
    void AddStatValues(const StatValueList& statValues);
    /// A stat's last value takes its manipulators with it.
    void RemoveStatValue(const std::shared_ptr<StatValue>& statValue);
    void RemoveStatValues(const StatValueList& statValues);

    /// Creates a missing stat with a base of 0. False when the stat has that manipulator already.
    bool AddStatManipulator(const Ref<Stat>& stat, const std::shared_ptr<ValueManipulator>& manipulator,
                            bool recalculate);
    void RemoveStatManipulator(const Ref<Stat>& stat, const std::shared_ptr<ValueManipulator>& manipulator,
                               bool recalculate);
    void ForceRecalculateStat(const Ref<Stat>& stat);

    // 0 for a stat that it lacks.
    float GetStatTotalValue(const Ref<Stat>& stat) const;
    float GetStatBaseValue(const Ref<Stat>& stat) const;
    float GetStatExtraValue(const Ref<Stat>& stat) const;

    /// In the order of their creation.
    const std::vector<std::shared_ptr<StatCollection>>& StatCollections() const { return statCollections; }

    Event<StatCollection&>& OnStatAdded() { return onStatAdded; }
    Event<Ref<Stat>>& OnStatRemoved() { return onStatRemoved; }
    /// With the total. One added value may raise it twice.
    Event<Ref<Stat>, float>& OnStatUpdated() { return onStatUpdated; }

private:
    std::shared_ptr<StatCollection> FindCollection(const Ref<Stat>& stat) const;
    std::shared_ptr<StatCollection> CreateCollection(const Ref<Stat>& stat, const std::shared_ptr<StatValue>& first);
    void AnnounceTotal(StatCollection& collection);

    std::vector<PavroAsset<DataAsset>> baseStatObjects;
    std::vector<StatCollectionAccessories> statCollectionAccessories;
    Event<StatCollection&> onStatAdded;
    Event<Ref<Stat>> onStatRemoved;
    Event<Ref<Stat>, float> onStatUpdated;

    bool isInitialized = false;
    bool isActive = false;
    std::unordered_map<Ref<Stat>, const StatCollectionAccessories*> statCollectionAccessoriesByStat;
    std::vector<std::shared_ptr<StatCollection>> statCollections;
    std::vector<Ref<IStatValuesList>> baseStats;
};

/// How components find the stats of their actor.
class IStatsContainerProvider {
public:
    virtual ~IStatsContainerProvider() = default;

    virtual RPG::StatsContainer& StatsContainer() = 0;
};

/// Stats that every enemy of a kind shares. They are active while any of those enemies depends on them.
class ExternalStatsContainer final : public DataAsset, public IStatsContainerProvider {
    ENGINE_TYPE(ExternalStatsContainer, DataAsset);

public:
    RPG::StatsContainer& StatsContainer() override { return statsContainer; }

    void AddDependant();
    void RemoveDependant();

    void Initialize() { statsContainer.Initialize(false); }
    void Activate() { statsContainer.Activate(); }
    void Deactivate() { statsContainer.Deactivate(); }

private:
    RPG::StatsContainer statsContainer;

    int dependants = 0;
};

}
