#pragma once

#include "combat/items/Equipment.h"

namespace PavroKit::Roguelike {

/// The offers that the player has paid to keep, and the wave whose price each of them keeps.
/// One weapon instance can fill two cards, and so be locked twice.
class CardLocks {
public:
    using Goods = Ref<RPG::Equipment>;

    /// In the order in which they were locked.
    const std::vector<Goods>& LockedEquipment() const { return lockedEquipment; }

    /// The wave of its first lock, or else the current one.
    int PriceWave(const Goods& goods, int currentWaveIndex) const {
        return KeptPriceWave(goods).value_or(currentWaveIndex);
    }

    /// The wave whose price it keeps, if it keeps one.
    std::optional<int> KeptPriceWave(const Goods& goods) const {
        const auto found = lockedCardWaveIndexByEquipment.find(goods);
        return found != lockedCardWaveIndexByEquipment.end() ? std::optional(found->second) : std::nullopt;
    }

    void Lock(const Goods& goods, int currentWaveIndex) {
        lockedEquipment.push_back(goods);
        lockedCardWaveIndexByEquipment.emplace(goods, currentWaveIndex);
    }

    /// Its price stays until `ClearUnlockedEquipment`, so the player may still buy it, or lock it again, as it is.
    void Unlock(const Goods& goods) {
        if (const auto found = std::ranges::find(lockedEquipment, goods); found != lockedEquipment.end())
            lockedEquipment.erase(found);
    }

    /// For goods that come back unlocked after a relaunch, with the price that they kept before it.
    void KeepPrice(const Goods& goods, int waveIndex) { lockedCardWaveIndexByEquipment.emplace(goods, waveIndex); }

    void ClearUnlockedEquipment() {
        std::erase_if(lockedCardWaveIndexByEquipment, [this](const auto& entry) {
            return std::ranges::find(lockedEquipment, entry.first) == lockedEquipment.end();
        });
    }

private:
    std::vector<Goods> lockedEquipment;
    std::unordered_map<Goods, int> lockedCardWaveIndexByEquipment;
};

}
