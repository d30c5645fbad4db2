#pragma once

#include "core/Core.h"

namespace PavroKit::Roguelike {

/// The showing of the shop that is open, as a relaunch is to find it again: its cards in their places, each with its
/// lock and the wave whose price it keeps, what its rerolls have cost, and whether its purchase with a video is still
/// to be had. Nothing of it is kept once the showing has ended.
struct SavedShowing {
    struct Card {
        /// The goods' asset, by id.
        std::string goodsID;
        int rarity = 0;
        /// A locked card keeps the price of the wave of its first lock, and so does one unlocked in this showing.
        std::optional<int> priceWave;
        bool isLocked = false;
    };

    /// None when no showing was saved. A card whose entry cannot be read is left out.
    static std::optional<SavedShowing> Load();
    void Save() const;
    static void Delete();

    std::vector<Card> cards;
    int rerollCount = 0;
    bool isRVOpen = false;
};

}
