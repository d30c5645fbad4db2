/*
 * Equips rings and swords on a hero and checks the stats, the weapon and the stored text that
 * follow. Equipping an asset makes a numbered instance such as Iron_Ring_1, whose level and rarity
 * are stored under that name, while the hero's own key lists the worn names place by place. The
 * tests of loading leave or write such a list and then spawn the hero that reads it.
 */
#include "combat/actors/PlayableActor.h"
#include "combat/equipment/CharacterEquipment.h"
#include "combat/fighting/CharacterCombat.h"
#include "combat/items/InRunShopGoods.h"
#include "combat/weapons/Weapon.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using namespace PavroKit::RPG;
using Engine::Resources;
using Engine::Store;

namespace {

class Wearing : public testing::Test {
protected:
    // The fields go at the end of a YAML flow mapping; when empty they leave a trailing comma,
    // which YAML allows there. The step lets the hero start up before a test looks at it.
    void Spawn(std::string_view fields = "") {
        equipment = app.Spawn<CharacterEquipment>(fmt::format(R"(
components:
  - !PavroKit::PlayableActor {{}}
  - !PavroKit::CharacterControls::CharacterCombat {{ weaponSlots: [{{ slotTransform: "@" }}] }}
  - !PavroKit::RPG::CharacterEquipment
    {{ id: hero, weaponSlot: Weapon, slots: [{{ category: Ring, slotsCount: 3 }}, {{ category: Weapon }}], {} }}
)",
                                                              fields));
        app.Step();
    }

    Ref<Equipment> Equip(const std::string& name, bool save = true) const {
        return equipment->Equip(Resources::Load<Equipment>("Storables/" + name), -1, save);
    }
    StatsContainer& Stats() const { return equipment->GetComponent<PlayableActor>()->StatsContainer(); }
    float Armour() const { return Stats().GetStatTotalValue(Resources::Load<Stat>("Armour")); }
    // The text has one field for each place: three for Ring, then one for Weapon.
    static std::string Saved() { return Store::GetString("EQUIPMENT_hero_CONTENT"); }

    // Iron_Ring gives 1 Armour at rarity 0, and 10 per level at rarity 1.
    Testing::TestApp app{{.files = {
                              {"Armour.asset.yaml", "!PavroKit::RPG::Stat {}"},
                              {"Storables/Iron_Ring.asset.yaml", R"(
!PavroKit::RPG::Equipment
category: Ring
statsPerRarity:
  - [{ stat: Armour, valueAtLevel: 1 }]
  - [{ stat: Armour, valueAtLevel: !PavroKit::LinearFormula { a: 0, b: 10 } }]
)"},
                              {"Storables/Hat.asset.yaml", "!PavroKit::RPG::Equipment { category: Head }"},
                              {"Blade.template.yaml", "components: [!PavroKit::Weaponry::MeleeWeapon {}]"},
                              {"Storables/Sword.asset.yaml", R"(
!PavroKit::RPG::InRunShopWeapon
{ category: Weapon, goLODS: [Blade], buyPriceAtWaveByRarity: [10.2, !PavroKit::LinearFormula { a: 0, b: 7 }] }
)"},
                              {"Storables/Pike.asset.yaml", R"(
!PavroKit::RPG::InRunShopWeapon
{ category: Weapon, goLODS: [Blade], buyPriceAtWaveByRarity: [25], sellPriceComparedWithBuyPriceByWave: 0.6 }
)"},
                          }}};
    Ref<CharacterEquipment> equipment;
};

}

TEST_F(Wearing, SavedPiecesComeBackWithTheirLevelAndRarity) {
    Spawn("defaultEquipment: [Storables/Sword]");
    const Ref<Equipment> ring = Equip("Iron_Ring");
    Equip("Iron_Ring", false);
    ring->SetRarity(1);
    ring->SetLevel(3);
    EXPECT_EQ(Saved(), "Iron_Ring_1,,,Sword_0");
    EXPECT_EQ(Store::GetInt("EQUIPMENT_Iron_Ring_1_LEVEL"), 3);
    // The saved ring gives 10 * 3 = 30 and the unsaved one, still at rarity 0, gives 1. After the
    // restart the 30 is left.
    EXPECT_EQ(Armour(), 31);

    app.Restart();
    Spawn();
    EXPECT_EQ(equipment->GetEquipment().size(), 2);
    EXPECT_EQ(Armour(), 30);
}

TEST_F(Wearing, APieceThatNothingListsTakesItsKeysWithIt) {
    Spawn();
    Equip("Iron_Ring")->SetLevel(3);
    Ref<Equipment> shown = Resources::Load<Equipment>("Storables/Iron_Ring")->CreateInstance().As<Equipment>();
    shown->SetRarity(1);
    // This drops the last reference to Iron_Ring_2, which no content lists, so its keys have to
    // go.
    shown = nullptr;
    app.Step();
    EXPECT_FALSE(Store::Has("EQUIPMENT_Iron_Ring_2_RARITY") || Store::Has("STORABLE_Iron_Ring_2_QUANTITY"));

    // Quitting lets go of the worn piece too, but the content still lists it.
    app.Restart();
    Spawn();
    EXPECT_EQ(equipment->GetEquipment().at(0)->Level(), 3);
    equipment->Unequip("Ring", nullptr, true);
    app.Step();
    EXPECT_FALSE(Store::Has("EQUIPMENT_Iron_Ring_1_LEVEL"));
    // The count doesn't fall when instances go, so their numbers stay used.
    EXPECT_EQ(Store::GetInt("SO_INTANCES_COUNT_Iron_Ring"), 2);
}

TEST_F(Wearing, DamagedAndUnknownFieldsAreSkipped) {
    Store::SetString("EQUIPMENT_hero_CONTENT", "Sword,Iron_Ring_x,../Armour_1,Iron_Ring_4");
    Spawn();
    EXPECT_EQ(app.TakeErrors("Couldn't read the saved equipment"), 2);
    EXPECT_EQ(app.TakeErrors("Couldn't find the equipment (../Armour) in the Resources/Storables folder."), 1);
    // The one good record stood in the fourth field, the place for Weapon, but lands in the first
    // Ring place: the category decides, not the position.
    EXPECT_EQ(Saved(), "Iron_Ring_4,,,");
}

TEST_F(Wearing, ASlotStaysPackedAndPushesItsLastPieceOutWhenFull) {
    Spawn();
    EXPECT_FALSE(Equip("Hat"));
    const Ref<Equipment> first = Equip("Iron_Ring");
    for (int i = 0; i < 3; ++i)
        Equip("Iron_Ring");
    EXPECT_EQ(equipment->Equip(first, -1, true), first);
    // The fourth ring found three places taken and pushed out Iron_Ring_3. Putting on the first
    // one again changed nothing.
    EXPECT_EQ(Saved(), "Iron_Ring_1,Iron_Ring_2,Iron_Ring_4,");
    EXPECT_EQ(Armour(), 3);

    equipment->Unequip("Ring", first, true);
    // Already off, so the second call has no effect.
    equipment->Unequip("Ring", first, true);
    EXPECT_EQ(Saved(), "Iron_Ring_2,Iron_Ring_4,,");
    // With no piece named, the last one in the slot comes off.
    equipment->Unequip("Ring", nullptr, true);
    EXPECT_EQ(Saved(), "Iron_Ring_2,,,");
    EXPECT_EQ(Armour(), 1);
}

TEST_F(Wearing, ANewRarityReplacesTheValuesAndKeepsTheManipulators) {
    Spawn();
    const Ref<Equipment> ring = Equip("Iron_Ring");
    Stats().AddStatManipulator(Resources::Load<Stat>("Armour"),
                               std::make_shared<ValueManipulator>(NumberOperation::Add, 100.f, false), true);
    ring->SetRarity(0);
    EXPECT_EQ(Armour(), 101);
    ring->SetRarity(1);
    // The ring's 1 gives way to 10, and the added 100 stays.
    EXPECT_EQ(Armour(), 110);

    equipment->Unequip("Ring", ring, true);
    ring->SetRarity(0);
    // With the ring off the stat reads 0, without the added 100, and a new rarity no longer
    // reaches it.
    EXPECT_EQ(Armour(), 0);
}

TEST_F(Wearing, AMandatoryPieceFillsOnlyASlotThatIsLeftEmpty) {
    Spawn("mandatoryEquipment: [Storables/Sword]");
    EXPECT_TRUE(equipment->IsEquipmentMandatory(equipment->GetEquipment().at(0)));
    // The mandatory sword is worn, but putting it on at the start stores nothing.
    EXPECT_EQ(Saved(), "");

    Equip("Sword");
    EXPECT_EQ(Saved(), ",,,Sword_2");
    equipment->UnequipAllEquipmentInSlot("Weapon", true);
    // Emptying the slot brings in a fresh mandatory instance, and this one is stored. Passing true
    // as the third argument below leaves the slot empty.
    EXPECT_EQ(Saved(), ",,,Sword_3");
    equipment->UnequipAllEquipmentInSlot("Weapon", true, true);
    EXPECT_EQ(Saved(), ",,,");
}

TEST_F(Wearing, AWeaponGoesToTheCombatComponentAndBack) {
    Spawn();
    const auto combat = equipment->GetComponent<CharacterControls::CharacterCombat>();
    const Ref<Equipment> sword = Equip("Sword");
    EXPECT_EQ(combat->MainWeapon()->Owner(), sword->EquipmentInstanceGO());
    EXPECT_EQ(combat->MainWeapon()->Name(), "Blade");

    equipment->Unequip("Weapon", sword, true);
    app.Step();
    EXPECT_TRUE(combat->EquippedWeapons().empty());
    // The object made for the sword is gone after the step, while the equipment itself is still
    // held here.
    EXPECT_FALSE(sword->EquipmentInstanceGO());
}

TEST_F(Wearing, PricesRoundUpAndFollowRarityAndWave) {
    const auto sword = Resources::Load<InRunShopWeapon>("Storables/Sword")->CreateInstance().As<InRunShopWeapon>();
    // 10.2 is rounded up.
    EXPECT_EQ(sword->GetBuyingPrice(0), 11);
    EXPECT_EQ(sword->GetSellingPrice(0), 3);
    sword->SetRarity(1);
    // Waves count from 0 but the formula is given 2 for wave 1, so the price is 7 * 2 = 14.
    EXPECT_EQ(sword->GetBuyingPrice(1), 14);
    sword->SetRarity(2);
    // The list has prices for rarities 0 and 1, so 2 costs nothing and logs an error.
    EXPECT_EQ(sword->GetBuyingPrice(0), 0);
    EXPECT_EQ(app.TakeErrors("no price for rarity 2"), 1);
    // From the price as it reads, 15, and not from the product of the floats, 15.000001.
    EXPECT_EQ(Resources::Load<InRunShopWeapon>("Storables/Pike")->GetSellingPrice(0), 15);
}
