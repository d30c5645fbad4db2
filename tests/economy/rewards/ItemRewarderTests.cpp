/*
 * Follows rewards from the moment they are added until the player claims them. Adding credits the
 * wallet or the player's inventory at once and also puts the reward in a queue, which the rewards
 * screen then shows in merged slots. While that screen is open, game time stands still and the
 * currency bars hold their old numbers; claiming lets both go and empties the queue. The queue and
 * the screen are reached through static calls, so a test starts its own game before using them.
 */
#include "combat/actors/SceneReferences.h"
#include "combat/inventory/Inventory.h"
#include "economy/Rewarder.h"
#include "economy/rewards/ItemRewarder.h"
#include "economy/rewards/Rewards.h"
#include "economy/rewards/RewardsScreen.h"
#include "kit/Pointer.h"
#include "presentation/kui/UIElement.h"

using namespace PavroKit;
using namespace PavroKit::Consumables;
using namespace Testing;

namespace {

TestApp::Options WithRewarder() {
    // The scene references are set up after the first scene, since the player and its inventory
    // come from there. A Chest is set to expand into Potions, and it is not stackable itself.
    return WithWallet(
        {.files = {{"project.yaml", "scenes: [Home, Empty]"},
                   {"Home.scene.yaml",
                    "children: [{ components: [!PavroKit::PlayableActor {}, !PavroKit::RPG::Inventory { id: bag }] }]"},
                   {"Empty.scene.yaml", "children: []"},
                   {"Screen.template.yaml", rewardsScreenTemplate},
                   {"Potion.asset.yaml",
                    "!PavroKit::RPG::StorableScriptableObject { isStackable: true, icons: [Gem] }"},
                   {"Chest.asset.yaml", "!PavroKit::RPG::StorableScriptableObject {}"},
                   {"Pavro Settings/References.asset.yaml", "!PavroKit::SceneReferencesSettings {}"},
                   {"Pavro Settings/Rewarder.asset.yaml", R"(!PavroKit::ItemRewarderSettings
{ Enabled: true, ScreenPrefab: Screen, ExpandableStorables: [{ storable: Chest, expantionList: [Potion] }] })"}},
         .hooks = {&ItemRewarder::Initialize, {Engine::StartupPhase::AfterFirstScene, &SceneReferences::Initialize}}});
}

// Rewards must be instances with a quantity of their own; the loaded asset itself is refused, as a
// later test shows.
ItemRewarder::Storable Instance(std::string_view name, int quantity) {
    const auto instance = Engine::Resources::Load<RPG::StorableScriptableObject>(name)->CreateInstance();
    instance->SetQuantity(quantity);
    return instance;
}

// Inactive objects are included, so the screen is found even while it is hidden.
Ref<RewardsScreen> Screen() {
    return Engine::Scenes::Find<RewardsScreen>(Engine::Inactive::Include);
}

std::vector<std::string> ShownQuantities() {
    std::vector<std::string> quantities;
    // Cuts the fixed prefix off by its length. A text shorter than the prefix would make substr
    // throw and fail the test.
    for (const auto& slot : Screen()->Owner()->GetComponentsInChildren<ItemSlot>())
        quantities.push_back(TextBelow(slot, "Quantity").substr(std::strlen("<size=80%>x</size>")));
    return quantities;
}

}

TEST(ItemRewarder, CreditsAtOnceAndMergesTheQueue) {
    TestApp app(WithRewarder());
    const ConsumableChange ten{Coins(), 10};
    ItemRewarder::AddConsumable(ten);
    // Zero and negative amounts are dropped, so neither changes the wallet or the slots.
    ItemRewarder::AddConsumables({{Gems(), 2.5f}, {Coins(), 0}, {Coins(), -5}});
    ItemRewarder::AddConsumable(ten);
    // The flag marks a reward that is only shown. The wallet gets 100 + 10 + 10 = 120, while the
    // coin slot reads 10 + 10 + 7 = 27.
    ItemRewarder::AddConsumable({Coins(), 7}, true);
    EXPECT_EQ(Coins()->Value(), 120);

    ItemRewarder::ShowScreen();
    EXPECT_EQ(ShownQuantities(), (std::vector<std::string>{"27", "2"}));
}

TEST(ItemRewarder, FreezesTheGameAndTheBarsUntilThePlayerClaims) {
    TestApp app(WithRewarder());
    const auto header = app.Spawn<ConsumableUIBar>("from: Header");
    const auto giver = app.Spawn<ConsumablesRewardGiver>(R"(
components:
  - !PavroKit::Consumables::ConsumablesRewardGiver { rewards: { rewards: [[Consumables/Coins, 5], [Consumables/Gems, 1]] } }
)");
    app.Step();

    // The second round shows that claiming leaves nothing behind. The coins are credited when
    // given, yet the header stays at 100 and then at 105 until the claim.
    for (const int round : {0, 1}) {
        giver->GiveRewards();
        app.RunFor(2);
        EXPECT_EQ(Time::Scale(), 0);
        EXPECT_EQ(header->DisplayedValue(), 100 + round * 5);
        EXPECT_EQ(ShownQuantities(), (std::vector<std::string>{"5", "1"}));

        TapWhenReady(app, "Claim");
        const auto ownBar = Screen()->Owner()->GetComponentInChildren<ConsumableUIBar>();
        ASSERT_TRUE(ownBar);
        // The screen's own bar shows the gems, which the header does not: 10 + 1, then 12.
        EXPECT_EQ(ownBar->DisplayedValue(), 11 + round);
        EXPECT_EQ(header->DisplayedValue(), 105 + round * 5);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_TRUE(ItemRewarder::AddedConsumableRewards().empty());

        app.RunFor(2);
        EXPECT_FALSE(ownBar->Owner()->IsActiveSelf());
    }
    EXPECT_TRUE(header->GetComponent<KUI::UIElement>()->Visible);
    Coins()->Add(1);
    EXPECT_EQ(header->DisplayedValue(), 111);

    ItemRewarder::AddConsumable({Coins(), 4});
    // Clearing the queue does not take the coins back: 111 + 4 = 115.
    ItemRewarder::ClearAddedRewards();
    EXPECT_EQ(header->DisplayedValue(), 115);
}

TEST(ItemRewarder, TheHideActionRunsOnceAndMayOpenTheScreenAgain) {
    TestApp app(WithRewarder());
    int closes = 0;
    ItemRewarder::ShowScreen();
    // The screen is already open, and this call still hands it the action to run on closing.
    ItemRewarder::ShowScreen([&] {
        ++closes;
        ItemRewarder::AddConsumable({Gems(), 3});
        ItemRewarder::ShowScreen();
    });

    TapWhenReady(app, "Claim");
    app.RunFor(2);
    // The gems that the action added are still queued, so closing must not empty the queue after
    // the action has run.
    EXPECT_EQ(ItemRewarder::AddedConsumableRewards().size(), 1);
    EXPECT_EQ(Time::Scale(), 0);

    TapWhenReady(app, "Claim");
    EXPECT_FALSE(ItemRewarder::IsScreenVisible());
    EXPECT_EQ(Time::Scale(), 1);
    // The action is used up by its first run; if it were kept, the second claim would open the
    // screen again.
    EXPECT_EQ(closes, 1);
}

TEST(ItemRewarder, StacksAndExpandsStorablesWithoutCreditingTwice) {
    TestApp app(WithRewarder());
    const auto potions = Instance("Potion", 2);
    // The same instance listed twice counts twice, a quantity of 0 adds nothing, and three Chests
    // become three Potions: 2 + 2 + 3 = 7 in a single stack.
    ItemRewarder::AddStorables({potions, potions, Instance("Potion", 0), Instance("Chest", 3)});
    // Only shown, so the slot reads 17 while the inventory keeps 7.
    ItemRewarder::AddStorable(Instance("Potion", 10), true);

    const auto& content = SceneReferences::PlayerInventory()->Content();
    ASSERT_EQ(content.size(), 1);
    EXPECT_EQ(content[0]->Quantity(), 7);
    ItemRewarder::ShowScreen();
    EXPECT_EQ(ShownQuantities(), std::vector<std::string>{"17"});
}

TEST(ItemRewarder, RefusesWhatItCannotCredit) {
    TestApp app(WithRewarder());
    ItemRewarder::AddStorables(
        {Engine::Resources::Load<RPG::StorableScriptableObject>("Potion"), Instance("Potion", 1)});
    EXPECT_EQ(app.TakeErrors("Storable with the ID (Potion) is not an instance."), 1);

    Engine::Scenes::Load("Empty");
    app.Step();
    ItemRewarder::AddStorable(Instance("Potion", 1));
    EXPECT_EQ(app.TakeErrors("no player inventory"), 1);
    EXPECT_TRUE(ItemRewarder::AddedStorablesRewards().empty());
    // A reward that is only shown needs no inventory, so it is queued even in the empty scene.
    ItemRewarder::AddStorable(Instance("Potion", 1), true);
    EXPECT_EQ(ItemRewarder::AddedStorablesRewards().size(), 1);

    // Without a screen prefab the rewarder does not start, and it then refuses the coins outright
    // instead of crediting them unseen.
    app.NextLaunch().files["Pavro Settings/Rewarder.asset.yaml"] = "!PavroKit::ItemRewarderSettings { Enabled: true }";
    app.Restart();
    EXPECT_EQ(app.TakeErrors("There is no screen prefab assigned."), 1);
    ItemRewarder::AddConsumable({Coins(), 5});
    EXPECT_EQ(app.TakeErrors("not initialized properly"), 1);
    EXPECT_EQ(Coins()->Value(), 100);
}
