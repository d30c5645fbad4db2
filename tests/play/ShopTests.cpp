/*
 * Plays the shop between waves on the shipped screen, with goods and a scene written by the test
 * so that each sum can be worked out by hand. Launch builds the game, StartWave sets the wave that
 * prices follow, and Open shows the screen and counts its conclusion. Purchases go either through
 * the cards, by a tap or a click handler, or through Buy, which equips goods directly. The results
 * are read back as short strings of names and levels and as the balance of the purse, which starts
 * at 1000.
 */
#include "ads/facade/PavroAds.h"
#include "app/GameHooks.h"
#include "combat/abilities/Ability.h"
#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/SceneReferences.h"
#include "economy/consumables/Consumable.h"
#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "engine/ui/ScrollView.h"
#include "levels/progress/ProgressManager.h"
#include "levels/shop/InRunShopScreen.h"
#include "levels/waves/WaveSurvivorLevelManager.h"
#include "play/Game.h"

namespace PavroKit::Roguelike {
namespace {

using Engine::Resources;
using Engine::Scenes;
using Testing::Game;
using Testing::TapWhenReady;
using Testing::TextOf;

/// The shipped screen and player, with goods whose prices are easy to follow: 10 times the wave's number.
class Shop : public testing::Test {
protected:
    /// `row` is the table of offers.
    void Launch(std::string_view row, int runs = 2) {
        const std::string price = "!PavroKit::LinearFormula { a: 0, b: 10 }";
        const auto hooks = Pavro::GameHooks();
        Testing::TestApp::Options options{
            .hooks = {hooks.begin(), hooks.end()}, .shippedContent = true, .scene = "Market"};
        // The tag is put in front after formatting. Each weapon has the same price at its three
        // rarities, so a card's rarity does not change the sums.
        for (const char name : {'A', 'B', 'C', 'D'})
            options.files[fmt::format("Storables/{}.asset.yaml", name)] =
                fmt::format("{{ from: Storables/Blaster, id: {0}, buyPriceAtWaveByRarity: [{1}, {1}, {1}] }}", name,
                            price)
                    .insert(0, "!PavroKit::RPG::InRunShopWeapon ");
        // The three items cover one case each: Charm brings an ability, Relic stops at two, and
        // Trinket stacks without limit.
        for (const auto& [name, fields] : {std::pair{"Charm", "itemAbility: Abilities/Might"},
                                           {"Relic", "unlimitedStacks: false, maxStacks: 2"},
                                           {"Trinket", "unlimitedStacks: true"}})
            options.files[fmt::format("Storables/{}.asset.yaml", name)] =
                fmt::format("!PavroKit::RPG::InRunShopItem {{ category: Item, displayNames: [{}], "
                            "icons: [art/icons/Heart], buyPriceByWave: {}, {} }}",
                            name, price, fields);
        // Six weapon places and two item places are what the tests fill up. The single entry of
        // waveCards serves whichever wave a test starts, and doubled braces stand for literal ones
        // in the format string.
        options.files["Market.scene.yaml"] = fmt::format(R"(
from: world/Battlefield
changes:
  Player:
    components:
      - !PavroKit::RPG::CharacterEquipment {{ slots: [{{ category: Weapon, slotsCount: 6 }}, {{ category: Item, slotsCount: 2 }}] }}
children:
  - components: [!PavroKit::GameTemplates::Action::WaveSurvivorLevelManager {{ enabled: false }}]
  - from: shop/Shop Screen
    components:
      - !PavroKit::Roguelike::InRunShopCardsHandler {{ waveCards: [{}] }}
      - !PavroKit::Roguelike::InRunShopScreen {{ startingWeapon: Storables/A, lockPrice: 5, rerollPriceFormula: {} }}
)",
                                                         row, price);
        game.reset(); // One launch at a time.
        game = std::make_unique<Testing::TestApp>(std::move(options));
        game->Step(3);
        // Set after the first frames and before any showing. The default of 2 is a run in which
        // videos are on offer; a test passes 1 for the first run.
        Resources::Load<ScriptableFloat>("levels/Runs")->Set(static_cast<float>(runs));
        Purse()->Set(1000);
    }

    void Open() {
        // The count is not reset by Launch, so it runs on over all showings of a test.
        Screen()->Show([this] { ++concluded; });
        game->RunFor(0.7f);
    }

    void Leave() {
        TapWhenReady(*game, "Next Wave");
        game->RunFor(0.5f);
    }

    void Restart() {
        game->Restart();
        game->Step(3);
    }

    static void StartWave(int index) {
        // The index counts from 0 and prices from 1: index 3 is the fourth wave, whose goods cost
        // 10 * 4 = 40.
        Scenes::Find<GameTemplates::Action::WaveSurvivorLevelManager>()->OnWaveStart().Raise(index);
    }

    /// For 10 each. A letter is a weapon, and a longer name an item.
    static void Buy(std::initializer_list<std::string> names) {
        // Passes no card and a fixed price, so neither the offers nor the wave matter. Goods that
        // find no place take nothing from the purse.
        for (const std::string& name : names)
            Screen()->Equip(Resources::Load<RPG::Equipment>("Storables/" + name), nullptr, 10);
    }

    /// What that click takes from the purse.
    static float CostOf(void (InRunShopScreen::*click)(int), int card) {
        const float before = Purse()->Value();
        std::invoke(click, *Screen(), card);
        return before - Purse()->Value();
    }

    /// Each filled slot's name and level, which for a weapon is its rarity plus 1.
    static std::string Listed(const std::vector<ShopSlot>& slots) {
        std::string text;
        for (const ShopSlot& slot : slots)
            if (const auto& goods = slot->Equipment())
                text += fmt::format("{}{}{}", text.empty() ? "" : " ", goods->OriginalID(), goods->Level());
        return text;
    }

    static int AbilityLevel() {
        const auto ability = SceneReferences::PlayerAbilities()->TryGetEquippedAbility(
            Resources::Load<CharacterControls::Ability>("Abilities/Might"));
        return ability ? ability->Level() : 0;
    }

    static std::string Weapons() { return Listed(Screen()->WeaponSlots()); }
    static std::string Items() { return Listed(Screen()->ItemSlots()); }
    static Ref<InRunShopScreen> Screen() { return InRunShopScreen::Instance(); }
    static Ref<ScriptableFloat> Purse() { return Resources::Load<ScriptableFloat>("Consumables/Scrap"); }

    static constexpr std::string_view onlyB = "{ weapons: [Storables/B] }";
    int concluded = 0;
    std::unique_ptr<Testing::TestApp> game;
};

TEST_F(Shop, FreezesTheGameUntilThePlayerLeaves) {
    Launch("{ weapons: [Storables/A, Storables/B], weaponsRarity: [0, 2], items: [Storables/Charm, Storables/Relic] }");
    Purse()->Set(3);
    StartWave(0);
    Open();
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(TextOf("Coming Wave"), "Wave 2");
    const float floor = Purse()->Value();
    // The purse held 3, so the shop itself has topped it up to somewhere from 25 to 30. The exact
    // amount varies, hence the later check against floor - 20, for two goods at 10 each.
    EXPECT_TRUE(floor >= 25 && floor <= 30) << floor;
    Game::Photograph("shop");

    // The second tap lands on the card that has moved up.
    for (int bought = 1; bought <= 2; ++bought) {
        Testing::Tap(*game, Screen()->Cards()[0]);
        EXPECT_EQ(Screen()->Cards().size(), 5 - bought);
    }
    EXPECT_EQ(TextOf("Purse/Amount"), fmt::format(R"(<sprite="Scrap", index=0> {})", floor - 20));

    Engine::InputFeed::PressKey(Engine::Key::Space);
    Leave();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(concluded, 1) << "the testing key must not drop the callback";
}

TEST_F(Shop, NeverHoldsTheGameForGood) {
    Launch("{ items: [Storables/Charm] }");
    Open();
    EXPECT_EQ(concluded, 1) << "nothing to offer";
    EXPECT_EQ(Time::Scale(), 1);

    Launch(onlyB);
    // The scene is left while the shop still holds time at 0 and without a callback to call. Time
    // must run again all the same, or the home screen would be frozen.
    Screen()->Show({});
    Scenes::Load("Main Menu");
    game->Step(2);
    EXPECT_EQ(Time::Scale(), 1);
    TapWhenReady(*game, "Open Settings");
}

TEST_F(Shop, DrawsTheWeaponShareAndNoItemTwiceOrPastItsLimit) {
    Launch("{ weapons: [Storables/B], items: [Storables/Charm, Storables/Relic, Storables/Trinket] }");
    // Two Relics reach the limit of maxStacks, so no draw may offer a third.
    Buy({"Relic", "Relic"});
    std::set<std::size_t> itemCounts;
    for (int draw = 0; draw < 30; ++draw) {
        const ShopOffers cards = Scenes::Find<InRunShopCardsHandler>()->GetRandomCards();
        std::multiset<std::string> names;
        for (const auto& card : cards)
            names.insert(card->OriginalID());
        ASSERT_EQ(names.size(), 5);
        EXPECT_EQ(names.count("Relic"), 0);
        EXPECT_LE(std::max(names.count("Charm"), names.count("Trinket")), 1);
        itemCounts.insert(5 - names.count("B"));
    }
    // Over the 30 draws both one and two items must turn up, and no other number, which leaves
    // three or four of the five cards to weapons.
    EXPECT_EQ(itemCounts, (std::set<std::size_t>{1, 2}));
}

TEST_F(Shop, ALockKeepsItsCardAndPriceWhateverHappensToItsTwins) {
    Launch(onlyB); // All five cards show one instance.
    StartWave(1);
    Open();
    // The lock costs 5 and unlocking gives nothing back. With the second lock at 5 and a card at
    // 20, this showing takes 30 and leaves 970 for the next.
    EXPECT_EQ(CostOf(&InRunShopScreen::OnCardLockClicked, 3), 5);
    Screen()->OnCardLockClicked(4);
    EXPECT_EQ(CostOf(&InRunShopScreen::OnCardUnlockClicked, 4), 0);
    Screen()->OnCardClicked(0);
    Leave();

    StartWave(3);
    Open();
    for (const float expected : {1000 - 30, 1000 - 40}) { // Rerolls cost 0, then 10.
        Screen()->OnRerollClicked();
        EXPECT_EQ(Purse()->Value(), expected);
    }
    EXPECT_TRUE(Screen()->Cards()[0]->IsLocked());
    EXPECT_FALSE(Screen()->Cards()[1]->IsLocked());
    // The unlocked card follows the new wave, at 10 * 4 = 40, while the locked one keeps the price
    // of the wave it was locked in, 10 * 2 = 20. The locked card has moved to the front, and
    // buying it uses up the lock.
    EXPECT_EQ(CostOf(&InRunShopScreen::OnCardClicked, 1), 40);
    EXPECT_EQ(CostOf(&InRunShopScreen::OnCardClicked, 0), 20);
    Screen()->RerollCards();
    EXPECT_FALSE(Screen()->Cards()[0]->IsLocked());
}

TEST_F(Shop, ASavedShowingComesBackWithItsLocksAndPricesAlsoFromAnEarlierVersion) {
    Launch(onlyB);
    StartWave(3);
    // Locked at wave 1; unlocked; unlocked in this showing after a lock at wave 2 (which earlier versions did not
    // write); unreadable; of goods that are no longer sold.
    Engine::Store::SetString("IN_RUN_SHOP_SHOWN_CARDS", "1:0:B,-1:0:B,u2:0:B,nonsense,0:0:Gone");
    Open();
    ASSERT_EQ(Screen()->Cards().size(), 3u);
    EXPECT_TRUE(Screen()->Cards()[0]->IsLocked());
    EXPECT_FALSE(Screen()->Cards()[2]->IsLocked());
    // Locking the third card again does not renew its price: it was first locked at index 2 and
    // stays at 30. The card marked -1 has no such wave and costs the current 40. Buying from the
    // last card to the first keeps the remaining indexes valid.
    EXPECT_EQ(CostOf(&InRunShopScreen::OnCardLockClicked, 2), 5);
    EXPECT_EQ(CostOf(&InRunShopScreen::OnCardClicked, 2), 30);
    EXPECT_EQ(CostOf(&InRunShopScreen::OnCardClicked, 1), 40);
    EXPECT_EQ(CostOf(&InRunShopScreen::OnCardClicked, 0), 20);
}

TEST_F(Shop, AVideoBuysOneCardInAShowingFromTheSecondRunOn) {
    Launch(onlyB, 1);
    ASSERT_TRUE(game->RunUntil(&Ads::PavroAds::IsRewardedVideoLoaded));
    StartWave(1);
    // With an empty purse, only a video can pay for a card.
    Purse()->Set(0);
    const auto tryTwice = [this] {
        Open();
        for (int i = 0; i < 2; ++i) {
            Screen()->OnCardClicked(0);
            game->RunFor(4);
        }
    };
    tryTwice();
    EXPECT_EQ(Weapons(), "A1");
    EXPECT_FALSE(Game::Shows("Holder/Lock"));
    Leave();

    Resources::Load<ScriptableFloat>("levels/Runs")->Set(2);
    Open();
    Game::Photograph("shop-video");
    tryTwice();
    // Two clicks in the same showing bring only one B. The count of 2/3 after the restart shows
    // that the video spent is remembered.
    EXPECT_EQ(Weapons(), "A1 B1");
    Restart();
    Open();
    EXPECT_EQ(TextOf("Videos/Amount"), "2/3");
}

TEST_F(Shop, ItemsStackWithTheirAbilityAndSellOneByOne) {
    Launch(onlyB);
    Open();
    Buy({"Charm", "Relic", "Charm", "Relic", "Relic", "Trinket"}); // One past its limit, and one without a position.
    EXPECT_EQ(Items(), "Charm2 Relic2");
    EXPECT_EQ(AbilityLevel(), 2);
    // Four of the six goods were taken at 10 each; the third Relic and the Trinket cost nothing.
    EXPECT_EQ(Purse()->Value(), 960);

    // Both rounds sell from the first slot: Charm goes from 2 to 1 and then leaves, taking its
    // ability along, and Relic moves up. The second tap must not sell another, so two sales at 3
    // each bring 960 to 966.
    for (const auto& [items, level] : {std::pair{"Charm1 Relic2", 1}, {"Relic2", 0}}) {
        Testing::Tap(*game, Screen()->ItemSlots()[0]);
        TapWhenReady(*game, "Window/Sell");
        Testing::Tap(*game, "Window/Sell"); // While it fades out.
        game->RunFor(0.5f);
        EXPECT_EQ(Items(), items);
        EXPECT_EQ(AbilityLevel(), level);
    }
    EXPECT_EQ(Purse()->Value(), 966);

    Buy({"Trinket"});
    EXPECT_EQ(Items(), "Relic2 Trinket1");
    Testing::Tap(*game, Screen()->ItemSlots()[0]);
    game->RunFor(0.5f);
    EXPECT_EQ(TextOf("Carried"), "Carry limit: (2/2)");
    Game::Photograph("shop-info");
}

TEST_F(Shop, TheMergeButtonMergesDisjointPairsUpToTheHighestRarity) {
    Launch(onlyB);
    Open();
    EXPECT_FALSE(Game::Shows("Merge All"));
    Buy({"B", "A", "A", "A"});
    TapWhenReady(*game, "Merge All");
    // The starting A and the three bought make two pairs, so one tap merges both. Their popups
    // follow one another, hence the wait for the second.
    EXPECT_EQ(Weapons(), "B1 A2 A2");
    game->RunFor(2.2f);
    EXPECT_TRUE(Game::Shows("Merge Popup")) << "the second merge";
    Game::Photograph("shop-merge");

    TapWhenReady(*game, "Merge All");
    // The second merge leaves a single A3. This adds another of rarity 2, at no cost, to show that
    // a pair at the highest rarity is not offered for merging.
    Screen()->Equip(CreateWeapon(Resources::Load<RPG::Equipment>("Storables/A"), 2), nullptr, 0);
    EXPECT_EQ(Weapons(), "B1 A3 A3");
    EXPECT_FALSE(Game::Shows("Merge All"));
}

TEST_F(Shop, WithFullHandsAPurchaseMergesOrAsksForRoom) {
    Launch("{ weapons: [Storables/D] }");
    Open();
    Buy({"B", "A", "B", "C", "C", "C"});
    // The starting A and the first five goods fill the six places. The last C still goes in,
    // because it merges with one already held into a C2.
    EXPECT_EQ(Weapons(), "A1 B1 A1 B1 C1 C2");
    game->RunFor(2);

    struct Case {
        const char* button;
        const char* weapons;
        float purse;
        std::size_t cards;
    };
    // The six purchases have brought the purse to 940. Closing the window changes nothing; merging
    // the two B1 makes room for D, which costs 10 and uses up its card.
    for (const Case& next :
         {Case{"Window/Close", "A1 B1 A1 B1 C1 C2", 940, 5}, Case{"Merge 2/Choose", "A1 A1 C1 C2 B2 D1", 930, 4}}) {
        Screen()->OnCardClicked(0);
        game->RunFor(0.5f);
        Game::Photograph("shop-full");
        TapWhenReady(*game, next.button);
        game->RunFor(2);
        EXPECT_EQ(Weapons(), next.weapons);
        EXPECT_EQ(Purse()->Value(), next.purse);
        EXPECT_EQ(Screen()->Cards().size(), next.cards);
    }

    Buy({"B"});
    TapWhenReady(*game, "Sell 3/Choose");
    // The held B is a B2 and cannot merge with a new B1, so room must be made. The third weapon,
    // C1, is sold for 3: 930 - 10 + 3 = 923.
    EXPECT_EQ(Weapons(), "A1 A1 C2 B2 D1 B1");
    EXPECT_EQ(Purse()->Value(), 923);
}

TEST_F(Shop, ARunResumesWithItsGoodsAndTheNextStartsClean) {
    Launch(onlyB);
    Buy({"A", "B", "Relic", "Relic", "Charm", "Charm", "Charm"});
    Screen()->MergeEquippedWeapons();
    Restart();
    EXPECT_EQ(Weapons(), "B1 A2");
    EXPECT_EQ(Items(), "Relic2 Charm3");
    EXPECT_EQ(AbilityLevel(), 3);

    // Ending the level is what clears the goods. A restart alone, as above, brings them back, so
    // the second restart must find only the starting weapon.
    PavroKit::ProgressManager::OnLevelConcluded().Raise(nullptr, 1, LevelEndState::Quit);
    Restart();
    EXPECT_EQ(Weapons(), "A1");
    EXPECT_EQ(Items(), "");
    EXPECT_EQ(AbilityLevel(), 0);
}

TEST_F(Shop, TheStripSwingsUntilItIsTouched) {
    Launch(onlyB);
    Open();
    const auto position = [] { return Scenes::Find<Engine::ScrollView>()->HorizontalNormalizedPosition(); };
    EXPECT_NEAR(position(), 0, 0.01);
    Testing::Tap(*game, "Coming Wave"); // Too early to count.
    // The strip is still swinging here, about two thirds of the way along. The next tap must hold
    // it there, which the same position a second later confirms.
    game->RunFor(4.3f);
    EXPECT_NEAR(position(), 2.f / 3, 0.05);
    Testing::Tap(*game, "Coming Wave");
    game->RunFor(1);
    EXPECT_NEAR(position(), 2.f / 3, 0.05);
}

}
}
