/*
 * Turns the open shop's strip of cards into short strings in the save system and back again. Of
 * takes a snapshot from the card views and the lock records, Save writes it under three keys, and
 * Load rebuilds it, or gives nothing when the cards key is absent. Locked cards carried over to
 * the next showing use the same text form under a fourth key with its own load, save and delete.
 * Cards are joined by commas and each is written by FormatCard and read by ParseCard, so those two
 * must change together.
 */
#include "levels/shop/SavedShowing.h"

#include "core/saving/PavroSaveSystem.h"
#include "core/utilities/Extentions.h"
#include "engine/text/Format.h"
#include "levels/shop/views/InRunShopCard.h"

namespace PavroKit::Roguelike {

namespace {

constexpr std::string_view cardsKey = "IN_RUN_SHOP_SHOWN_CARDS";
constexpr std::string_view rerollsKey = "IN_RUN_SHOP_SHOWN_REROLLS";
constexpr std::string_view rvOpenKey = "IN_RUN_SHOP_SHOWN_RV_OPEN";
constexpr std::string_view carriedLocksKey = "IN_RUN_SHOP_CARRIED_LOCKS";

constexpr char cardSeparator = ',';
constexpr char fieldSeparator = ':';
/// Before the wave of a card that keeps its price unlocked. A locked card has the bare wave; one with no price, -1.
constexpr char unlockedMark = 'u';

/// "wave:rarity:id", with the id last, since only it could hold the field separator.
std::optional<SavedShowing::Card> ParseCard(std::string_view entry) {
    // With no separator at all, waveEnd is npos and waveEnd + 1 wraps round to 0, so the second
    // search also fails and the entry is refused. One check on rarityEnd therefore covers both
    // separators. "u3:2:abc" reads as an unlocked card of rarity 2 that keeps the price of wave 3.
    const std::size_t waveEnd = entry.find(fieldSeparator);
    const std::size_t rarityEnd = entry.find(fieldSeparator, waveEnd + 1);
    if (rarityEnd == std::string_view::npos)
        return std::nullopt;

    std::string_view wave = entry.substr(0, waveEnd);
    const bool isLocked = !wave.starts_with(unlockedMark);
    if (!isLocked)
        wave.remove_prefix(1);
    const std::optional<int> waveIndex = Engine::Format::ParseInt(wave);
    const std::optional<int> rarity = Engine::Format::ParseInt(entry.substr(waveEnd + 1, rarityEnd - waveEnd - 1));
    if (!waveIndex || !rarity)
        return std::nullopt;

    // Any negative wave stands for no kept price, and such a card comes back unlocked whatever its
    // mark says.
    const bool hasPrice = *waveIndex >= 0;
    return SavedShowing::Card{.goodsID = std::string(entry.substr(rarityEnd + 1)),
                              .rarity = *rarity,
                              .priceWave = hasPrice ? waveIndex : std::nullopt,
                              .isLocked = isLocked && hasPrice};
}

void FormatCard(const SavedShowing::Card& card, std::string& text) {
    if (!text.empty())
        text += cardSeparator;
    // The mark goes only before a real wave: with wave 3 a locked card starts "3:" and an unlocked
    // one "u3:", while a card without a price starts "-1:".
    if (card.priceWave && !card.isLocked)
        text += unlockedMark;
    fmt::format_to(std::back_inserter(text), "{}{}{}{}{}", card.priceWave.value_or(-1), fieldSeparator, card.rarity,
                   fieldSeparator, card.goodsID);
}

std::vector<SavedShowing::Card> LoadCards(std::string_view key) {
    std::vector<std::string> entries;
    StringExtentions::SplitNonAlloc(PavroSaveSystem::LoadString(key), cardSeparator, entries);
    std::vector<SavedShowing::Card> cards;
    for (const std::string& entry : entries)
        if (std::optional<SavedShowing::Card> card = ParseCard(entry))
            cards.push_back(std::move(*card));
    return cards;
}

void SaveCards(std::string_view key, std::span<const SavedShowing::Card> cards) {
    std::string text;
    for (const SavedShowing::Card& card : cards)
        FormatCard(card, text);
    PavroSaveSystem::SaveString(key, text);
}

// The goods must not be null. The lock state comes from the caller, since a snapshot reads it from
// the card view while carried goods are locked by definition.
SavedShowing::Card CardOf(const Ref<RPG::Equipment>& goods, const CardLocks& locks, bool isLocked) {
    return {.goodsID = goods->OriginalID(),
            .rarity = goods->Rarity(),
            .priceWave = locks.KeptPriceWave(goods),
            .isLocked = isLocked};
}

}

// Cards are added in strip order, which is what keeps their places across a relaunch. Each card in
// the strip must be showing equipment, as CardOf reads it at once.
SavedShowing SavedShowing::Of(std::span<const Ref<InRunShopCard>> strip, const CardLocks& locks, int rerollCount,
                              bool isRVOpen) {
    SavedShowing showing{.rerollCount = rerollCount, .isRVOpen = isRVOpen};
    for (const Ref<InRunShopCard>& card : strip)
        showing.cards.push_back(CardOf(card->DisplayedEquipment(), locks, card->IsLocked()));
    return showing;
}

std::optional<SavedShowing> SavedShowing::Load() {
    // The cards key alone decides whether a showing exists; the other two are read on the strength
    // of it, so Save has to write all three.
    if (!PavroSaveSystem::HasKey(cardsKey))
        return std::nullopt;
    return SavedShowing{.cards = LoadCards(cardsKey),
                        .rerollCount = PavroSaveSystem::LoadInt(rerollsKey),
                        .isRVOpen = PavroSaveSystem::LoadBool(rvOpenKey)};
}

void SavedShowing::Save() const {
    SaveCards(cardsKey, cards);
    PavroSaveSystem::SaveInt(rerollsKey, rerollCount);
    PavroSaveSystem::SaveBool(rvOpenKey, isRVOpen);
}

// The carried locks stay, because they have to outlive the showing that left them.
void SavedShowing::Delete() {
    for (const std::string_view key : {cardsKey, rerollsKey, rvOpenKey})
        PavroSaveSystem::DeleteKey(key);
}

std::vector<SavedShowing::Card> SavedShowing::LoadCarriedLocks() {
    return LoadCards(carriedLocksKey);
}

void SavedShowing::SaveCarriedLocks(const CardLocks& locks) {
    std::vector<Card> lockedCards;
    for (const Ref<RPG::Equipment>& goods : locks.LockedEquipment())
        lockedCards.push_back(CardOf(goods, locks, true));
    // With nothing locked the key is removed, so that locks carried from an earlier showing do not
    // linger.
    if (lockedCards.empty())
        DeleteCarriedLocks();
    else
        SaveCards(carriedLocksKey, lockedCards);
}

void SavedShowing::DeleteCarriedLocks() {
    PavroSaveSystem::DeleteKey(carriedLocksKey);
}

}
