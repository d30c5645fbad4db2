/*
 * Runs an inventory in a test app and checks what it stacks, saves, shows and hands over to the
 * equipment. The storables are small YAML assets that tests add by name. One fixture spawns a bare
 * inventory and reads its saved text and events; the one derived from it spawns a canvas with two
 * placements and reads what the slots show. Both work through the same `inventory` reference,
 * which Spawn or SetUp must set before Add is called.
 */
#include "combat/equipment/CharacterEquipment.h"
#include "combat/inventory/InventoryUI.h"
#include "engine/storage/Store.h"
#include "engine/text/Label.h"
#include "kit/Pointer.h"

using namespace PavroKit;
using namespace PavroKit::RPG;
using namespace Testing;

namespace {

class Bag : public testing::Test {
protected:
    // `fields` goes last in the inventory's map; when it is empty, the comma before the closing
    // brace is still valid YAML. The fixed id lets a second Spawn after a restart find the saved
    // content.
    void Spawn(std::string_view fields = "") {
        inventory = app.Spawn<Inventory>(fmt::format(R"(
components:
  - !PavroKit::RPG::CharacterEquipment {{ slots: [{{ category: Ring }}] }}
  - !PavroKit::RPG::Inventory {{ id: bag, equipmentsHolder: "@", {} }}
)",
                                                     fields));
    }

    void Add(const std::string& name) const {
        inventory->AddItem(Engine::Resources::Load<StorableScriptableObject>("Storables/" + name));
    }

    TestApp app{{.files = {
                     {"Storables/Arrows.asset.yaml",
                      "!PavroKit::RPG::StorableScriptableObject { isStackable: true, quantity: 5 }"},
                     {"Storables/Ring.asset.yaml", "!PavroKit::RPG::Equipment { category: Ring }"},
                     {"Storables/Hat.asset.yaml", "!PavroKit::RPG::Equipment { category: Head }"},
                 }}};
    Ref<Inventory> inventory;
};

class BagView : public Bag {
protected:
    /// What each placement shows: the item's name and quantity, or "-".
    std::string Shown() const {
        // Index 0 stands for First and index 1 for a slot at another position, since the
        // comparison gives false or true.
        std::string shown[] = {"-", "-"};
        for (const auto& slot : view->GetComponentsInChildren<InventoryItemSlot>())
            shown[slot->Owner()->Position() != view->FindChild("First")->Position()] =
                slot->Item()->Name() + slot->GetComponent<Engine::Label>()->Text();
        return shown[0] + " " + shown[1];
    }

    // The inventory sits on the view itself, which is already spawned when the fixture is
    // constructed, so Spawn is not used here.
    void SetUp() override { inventory = view->GetComponent<Inventory>(); }

    Ref<SceneObject> view = app.Spawn(R"(
components:
  - !Engine::Canvas {}
  - !Engine::Raycaster {}
  - !PavroKit::RPG::InventoryUI
    inventory: "@"
    slotPlacements: ["@First", "@Second"]
    itemSlotsPool: { pool: ["@Slot"], poolHolder: "@" }
    generalItemInfoPanelPool: { pool: ["@General"], poolHolder: "@" }
    specialItemInfoPanelPools: [{ pool: ["@Equip"], poolHolder: "@" }]
  - !PavroKit::RPG::CharacterEquipment { slots: [{ category: Ring }] }
  - !PavroKit::RPG::Inventory { equipmentsHolder: "@" }
children:
  - { name: First, components: [!Engine::Rect { x: -100 }] }
  - { name: Second, components: [!Engine::Rect { x: 100 }] }
  - name: Slot
    components: [!Engine::Rect {}, !Engine::Label {}, !PavroKit::RPG::InventoryItemSlot { quantityTXT: "@" }]
    children: [{ name: Icon, components: [!Engine::Image {}] }]
  - { name: General, components: [!PavroKit::RPG::InventoryGeneralItemInfoPanel {}] }
  - name: Equip
    components:
      - !Engine::Rect Top
      - !Engine::Image {}
      - !PavroKit::KButton {}
      - !PavroKit::RPG::InventoryEquipmentItemInfoPanel { equipBTN: "@" }
)");
};

}

TEST_F(Bag, StacksAndFindsItsItemsAlsoAfterARestart) {
    Spawn();
    // Arrows stack, so the second five join Arrows_1, while each ring gets a number of its own.
    for (const char* name : {"Arrows", "Ring", "Arrows", "Ring"})
        Add(name);
    EXPECT_EQ(Engine::Store::GetString("INVENTORY_bag_CONTENT"), "Arrows_1,Ring_1,Ring_2");

    app.Restart();
    Spawn();
    Add("Arrows");
    // Two rings match and the lookup gives Ring_1, so Ring_2 remains.
    inventory->RemoveItem(inventory->TryGetItemByOriginalID("Ring"));
    EXPECT_EQ(Engine::Store::GetInt("STORABLE_Arrows_1_QUANTITY"), 15);
    EXPECT_EQ(inventory->GetPlayerInventoryContent(), "Arrows_1,Ring_2");
}

TEST_F(Bag, AFullOneStillStacksAndAStrangerRemovesNothing) {
    Spawn("infiniteSlots: false, slotsCount: 1");
    int gained = 0;
    inventory->OnItemQuantityAdded.Add([&](const Inventory::Storable&, int quantity) { gained += quantity; });
    // The arrows take the only slot, the ring finds none, and the second arrows need none: 5 + 0 +
    // 5 = 10.
    for (const char* name : {"Arrows", "Ring", "Arrows"})
        Add(name);
    EXPECT_EQ(gained, 10);

    inventory->RemoveItem(inventory->GetOriginalStorable("Ring")->CreateInstance());
    EXPECT_EQ(app.TakeErrors("Item is not in the inventory"), 1);
    EXPECT_EQ(inventory->GetPlayerInventoryContent(), "Arrows_1");
}

TEST_F(BagView, ItemsKeepTheirPlacementsAndNewOnesFillTheGaps) {
    for (const char* name : {"Ring", "Arrows", "Hat", "Arrows"})
        Add(name);
    EXPECT_EQ(Shown(), "Ring1 Arrows10");

    // The ring leaves while the view is inactive, so the view must catch up when it is shown
    // again: Hat, which had no placement, takes First, and the arrows stay in Second.
    view->SetActive(false);
    inventory->RemoveItem(inventory->TryGetItemByOriginalID("Ring"));
    view->SetActive(true);
    EXPECT_EQ(Shown(), "Hat1 Arrows10");
}

TEST_F(BagView, TheEquipButtonMovesOnlyAPieceThatCanBeWorn) {
    Add("Hat");
    Add("Ring");
    // The first tap opens the item's panel and the second presses its button, which sits on the
    // panel's own object. The only equipment slot is for a Ring, so Hat stays in First.
    for (const char* placement : {"First", "Second"}) {
        Tap(app, placement);
        Tap(app, view->GetComponentInChildren<InventoryEquipmentItemInfoPanel>());
    }
    EXPECT_EQ(Shown(), "Hat1 -");
    EXPECT_EQ(inventory->EquipmentsHolder()->GetEquipment().size(), 1);
    EXPECT_FALSE(view->GetComponentInChildren<InventoryItemInfoPanel>());
}
