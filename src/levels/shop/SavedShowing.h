#pragma once

#include "levels/shop/CardLocks.h"

namespace PavroKit::Roguelike {

class InRunShopCard;

/// The showing of the shop that is open, as a relaunch is to find it again: its cards in their places, each with its
/// lock and the wave whose price it keeps, what its rerolls have cost, and whether its purchase with a video is still
/// to be had. Once the showing has ended only its locked cards are kept, for the next one.
struct SavedShowing {
    struct Card {
        /// The goods' asset, by id.
        std::string goodsID;
        int rarity = 0;
        /// A locked card keeps the price of the wave of its first lock, and so does one unlocked in this showing.
        std::optional<int> priceWave;
        bool isLocked = false;
    };

    /// The strip as it stands.
    static SavedShowing Of(std::span<const Ref<InRunShopCard>> strip, const CardLocks& locks, int rerollCount,
                           bool isRVOpen);
    /// None when no showing was saved. A card whose entry cannot be read is left out.
    static std::optional<SavedShowing> Load();
    void Save() const;
    static void Delete();

    /// The locked cards that a showing leaves to the next one, which would otherwise be lost to a relaunch in between.
    static std::vector<Card> LoadCarriedLocks();
    static void SaveCarriedLocks(const CardLocks& locks);
    static void DeleteCarriedLocks();

    std::vector<Card> cards;
    int rerollCount = 0;
    bool isRVOpen = false;
};

}
