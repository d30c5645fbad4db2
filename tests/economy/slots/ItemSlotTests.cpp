/*
 * Fills item slots and their skins with currencies and equipment, then reads the sprites, texts
 * and active flags of the named children. The same slot is filled several times in a row, so what
 * one item leaves behind for the next is tested too.
 */
#include "combat/items/Equipment.h"
#include "economy/Wallet.h"
#include "economy/slots/ItemSlot.h"
#include "economy/slots/ItemSlotSkin.h"
#include "engine/ui/Image.h"

using namespace PavroKit;
using namespace Testing;

namespace {

std::string SpriteBelow(const Ref<Component>& owner, std::string_view name) {
    return owner->Owner()->FindChild(name)->GetComponent<Engine::Image>()->Sprite()->Name();
}

bool IsOn(const Ref<Component>& owner, std::string_view name) {
    return owner->Owner()->FindChild(name)->IsActiveSelf();
}

}

TEST(ItemSlot, DrawsConsumablesAndOnlyDescribesOtherItems) {
    TestApp app(WithWallet({.files = {{"Sword.asset.yaml", "!PavroKit::RPG::Equipment { description: Sharp }"}}}));
    const auto slot = app.Spawn<ItemSlot>("from: Slot");

    // The last argument marks the item as unavailable, which picks the locked icon. The amount is
    // shortened to 1.5K.
    slot->Populate(Coins(), 1500, false);
    EXPECT_EQ(TextBelow(slot, "Quantity"), "<size=80%>x</size>1.5K");
    EXPECT_EQ(SpriteBelow(slot, "Icon"), "LockedCoin");
    EXPECT_EQ(TextBelow(slot, "Style"), "plain");
    EXPECT_TRUE(IsOn(slot, "Quantity") && IsOn(slot, "Info"));

    // With no amount given, the slot shows the ten gems that the wallet holds.
    slot->Populate(Gems());
    EXPECT_EQ(TextBelow(slot, "Quantity"), "<size=80%>x</size>10");
    EXPECT_EQ(TextBelow(slot, "Style"), "rare");
    EXPECT_TRUE(IsOn(slot, "Mark") && !IsOn(slot, "Info"));

    slot->Populate(nullptr);
    slot->Populate(Engine::Resources::Load<RPG::Equipment>("Sword"));
    // Still the gem: neither the null item nor the equipment redraws the icon, and only the mark
    // and the info button follow the new item.
    EXPECT_EQ(SpriteBelow(slot, "Icon"), "Gem");
    EXPECT_TRUE(!IsOn(slot, "Mark") && IsOn(slot, "Info"));
}

TEST(ItemSlotSkinner, PicksTheBackgroundByConsumableAndAvailability) {
    TestApp app(WithWallet());
    const auto skinner = app.Spawn<ItemSlotSkinner>(R"(
components:
  - !PavroKit::ItemSlotSkinner
    icons: ["@Icon"]
    background: "@Back"
    equipmentLevelHolder: "@Level"
    lockedBackground: LockedCoin
    consumableBackgrounds: [{ consumable: Consumables/Coins, background: BigCoin }, { consumable: Consumables/Coins }]
children: [{ name: Icon, components: [!Engine::Image {}] }, { name: Back, components: [!Engine::Image {}] }, { name: Level }]
)");
    // Coins are listed twice. That is reported once, and the first entry, with BigCoin, is the one
    // in use.
    EXPECT_EQ(app.TakeErrors("twice"), 1);

    skinner->Populate(Coins(), -1, false);
    EXPECT_EQ(SpriteBelow(skinner, "Icon"), "Coin");
    // Being unavailable outranks the background chosen for the currency, while the icon stays the
    // normal one.
    EXPECT_EQ(SpriteBelow(skinner, "Back"), "LockedCoin");
    EXPECT_FALSE(IsOn(skinner, "Level"));
    // Refreshing draws the coins as available again, so their own background returns.
    skinner->Refresh();
    EXPECT_EQ(SpriteBelow(skinner, "Back"), "BigCoin");
}
