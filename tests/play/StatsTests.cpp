/*
 * Plays from the tutorial through a whole level to the start of the next, and compares the Damage
 * on the stats panels with a sum made by DamageFromTheContent. ExpectDamageOnPause does so during
 * a run, and ExpectDamage reads the Results screen against atTheEnd, which a handler fills as a
 * level is about to conclude. The upgrade is bought between the two levels, so the later figures
 * build on it.
 */
#include "play/Survivor.h"

#include "combat/equipment/CharacterEquipment.h"
#include "combat/stats/display/StatSlotUI.h"
#include "economy/rewards/ItemRewarder.h"
#include "economy/upgrades/LinearUpgrades.h"
#include "engine/text/Label.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"

using namespace PavroKit;
using Testing::Survivor;
using Testing::TapWhenReady;

namespace {

/// The Damage that the shipped content gives the player as things stand, worked out by hand: 10 at base; 1 for each
/// bought Damage step of the upgrade path, the second of every five; 0, 4 or 10 for each weapon by its rarity; 1 for
/// each level of a Talisman; 2 for each Whetstone; 2 for each level of the Might perk.
int DamageFromTheContent() {
    const int bought = RPG::LinearUpgrades::MainUpgradePath()->AppliedUpgradesCount();
    // Whole-number division counts the second step of each five: 1 bought gives 4 / 5 = 0, 2 give
    // 5 / 5 = 1, 6 still give 1, and 7 give 10 / 5 = 2.
    int damage = 10 + (bought + 3) / 5;

    const auto& equipment = *SceneReferences::PlayerEquipment();
    // Empty places in the slot hold null and add nothing. The rarity is the index into the array,
    // and at() throws for a rarity above 2.
    for (const auto& weapon : *equipment.GetEquipmentInSlot("Weapon"))
        if (weapon)
            damage += std::array{0, 4, 10}.at(weapon->Rarity());
    for (const auto& piece : equipment.GetEquipment()) {
        if (piece->OriginalID() == "Talisman")
            damage += piece->Level();
        if (piece->OriginalID() == "Whetstone")
            damage += 2 * piece->Level();
    }
    for (const auto& perk : Roguelike::PerksHandler::AppliedPerks())
        if (perk->ID() == "Might")
            damage += 2 * perk->AppliesCount();
    return damage;
}

/// The Damage row of the stats panel on that screen, as the player reads it.
struct DamageRow {
    std::string name;
    std::string number;
};

DamageRow ReadDamage(std::string_view screen) {
    for (const auto& slot : Engine::Scenes::FindObject(screen)->GetComponentsInChildren<RPG::StatSlotUI>())
        if (slot->Stat()->ID() == "Damage")
            return {slot->Owner()->FindChild("Name")->GetComponent<Engine::Label>()->Text(),
                    slot->Owner()->FindChild("Value")->GetComponent<Engine::Label>()->Text()};
    // Marks the test as failed and goes on with an empty row, so the caller needs no check of its
    // own.
    ADD_FAILURE() << "No Damage on " << screen;
    return {};
}

void ExpectDamage(std::string_view screen, int expected, std::string_view when) {
    const DamageRow row = ReadDamage(screen);
    EXPECT_EQ(row.number, std::to_string(expected)) << when;
    EXPECT_NE(row.name.find("weapons included"), std::string::npos) << when << ": " << row.name;
}

void Photograph(Survivor& game, std::string_view name) {
    // The loop ends at 1000 by 700, so the size in play is kept here and put back afterwards for
    // the rest of the run.
    const Engine::Vec2 played = Engine::Screen::Size();
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
        Engine::Screen::SetSize(size.x, size.y);
        game.RunFor(1);
        Survivor::Photograph(fmt::format("{}-{}", name, size.x));
    }
    Engine::Screen::SetSize(static_cast<int>(played.x), static_cast<int>(played.y));
}

/// Reads the panel of the pause screen, and plays on.
void ExpectDamageOnPause(Survivor& game, std::string_view when, bool photograph = false) {
    game.Choose("Open Pause");
    game.RunFor(1);
    if (photograph)
        Photograph(game, "stats-pause");
    // The sum is worked out while the popup is open, so it describes the same moment as the panel.
    ExpectDamage("Pause Popup", DamageFromTheContent(), when);
    game.Choose("Resume");
}

/// Three free spins of the wheel, and the coins that they bring buy the upgrade path's first two steps: Health, then
/// Damage.
void BuyTheDamageUpgrade(Survivor& game) {
    TapWhenReady(game, "Open Wheel");
    for (int spin = 0; spin < 3; ++spin) {
        TapWhenReady(game, "Free Spin");
        ASSERT_TRUE(game.RunUntil(&Consumables::ItemRewarder::IsScreenVisible, 15));
        game.RunFor(1);
        TapWhenReady(game, "Claim");
    }
    TapWhenReady(game, "Close Wheel");
    TapWhenReady(game, "Upgrades Tab");
    game.RunFor(0.5f);
    Testing::Tap(game, Engine::Scenes::FindObject("Highlight"));
    for (int bought = 0; bought < 2; ++bought) {
        TapWhenReady(game, "Offer/Buy");
        game.RunFor(1.2f);
    }
    // The figure of 11 at the next start rests on exactly two steps: 10 at base and (2 + 3) / 5 =
    // 1.
    ASSERT_EQ(RPG::LinearUpgrades::MainUpgradePath()->AppliedUpgradesCount(), 2);
    TapWhenReady(game, "Battle Tab");
}

TEST(Stats, ThePanelsDamageIsAllThatThePlayerHoldsAndSaysThatWeaponsAreIn) {
    Survivor game;
    int atTheEnd = 0;
    // Added once and run for both levels, so the second conclusion overwrites the sum of the
    // first. The generic parameters take whatever the event passes.
    ProgressManager::OnLevelAboutToConclude().Add([&](auto&&...) { atTheEnd = DamageFromTheContent(); });

    game.AwaitLevel("Intro");
    ASSERT_EQ(game.PlayUntil({"Results"}), "Results");
    game.RunFor(2);
    // Base damage alone: nothing held in the tutorial adds to it.
    EXPECT_EQ(atTheEnd, 10);
    ExpectDamage("Results", atTheEnd, "after the tutorial");
    game.Choose("Go Home");
    ASSERT_TRUE(game.RunUntilScene("Main Menu"));

    BuyTheDamageUpgrade(game);
    game.Choose("Play");
    game.AwaitLevel("Meadow");
    ExpectDamageOnPause(game, "with one upgrade");
    int mostFromWeapons = 0;
    for (int wave = 1;; ++wave) {
        // The loop has no end condition of its own; this stops a run that never reaches its
        // results.
        ASSERT_LT(wave, 20);
        // With Shop among the names, PlayUntil hands the shop over instead of shopping by itself,
        // and the buying is done below.
        if (game.PlayUntil({"Results", "Shop"}) == "Results")
            break;
        game.RunFor(4);
        while (game.BuySomething()) {
        }
        if (Survivor::Shows("Merge All"))
            game.Choose("Merge All");
        game.Choose("Next Wave");
        game.RunFor(1);
        for (const auto& weapon : *SceneReferences::PlayerEquipment()->GetEquipmentInSlot("Weapon"))
            mostFromWeapons = std::max(mostFromWeapons, weapon ? weapon->Rarity() : 0);
        ExpectDamageOnPause(game, fmt::format("after the shop of wave {}", wave), wave == 3);
    }
    game.RunFor(2);
    EXPECT_TRUE(game.Shows("Victory"));
    EXPECT_GT(mostFromWeapons, 0) << "no merged weapon was held, so the weapons added nothing";
    // 11 is the base and the upgrade, so the run itself must have added something.
    EXPECT_GT(atTheEnd, 11);
    ExpectDamage("Results", atTheEnd, "at the victory");
    Photograph(game, "stats-results");

    game.Choose("Go Home");
    ASSERT_TRUE(game.RunUntilScene("Main Menu"));
    game.Choose("Play");
    game.AwaitLevel("Dunes");
    // Weapons, pieces and perks of the last run are gone, and only the bought upgrade is left on
    // top of the base.
    EXPECT_EQ(DamageFromTheContent(), 11);
    ExpectDamageOnPause(game, "at the next start");
}

}
