/*
 * Checks that owned pieces and abilities survive a relaunch while saved keys that belong to
 * nothing are removed. A table describes each way of holding something: how to acquire it, how to
 * read it back as one number, and which keys to plant as leftovers. The test runs each row with a
 * fresh hero, acquires the piece, plants the leftovers, restarts and then compares. The order
 * matters, because the sweep runs during the launch and can only see what was stored before it.
 */
#include "combat/Startup.h"
#include "combat/abilities/AbilityRig.h"
#include "combat/equipment/CharacterEquipment.h"
#include "combat/inventory/Inventory.h"
#include "engine/storage/Store.h"

namespace {

using namespace PavroKit;
using namespace PavroKit::RPG;
using Engine::Store;
using Testing::AbilityRig;

/// A hero with abilities, who wears pieces and carries a bag.
class Owner {
public:
    Owner() { Spawn(); }

    // The hooks must be added before the restart, as they belong to the launch that it starts.
    // Only those of the registration phase are taken. Hero and bag are spawned again afterwards,
    // in the same order as at first, which also renews `bag` and `worn`.
    void Restart() {
        std::vector<Testing::TestApp::Hook>& hooks = rig.app.NextLaunch().hooks;
        for (const Engine::StartupHook& hook : CombatStartupHooks())
            if (hook.phase == Engine::StartupPhase::Registration)
                hooks.emplace_back(hook);
        rig.app.Restart();
        rig.SpawnHero();
        Spawn();
    }

    static Ref<StorableScriptableObject> Load(const std::string& name) {
        return Engine::Resources::Load<StorableScriptableObject>("Storables/" + name);
    }

    // The asset named Battery has the id Battery Effect, so its asset name and the id in its saved
    // keys differ. Ice_Shield and Iron_Ring have an underscore in the name itself, so a key cannot
    // be split at its first underscore.
    AbilityRig rig{{{"Dash", ""}, {"Ice_Shield", ""}},
                   "internalAbilitiesContainer: { enableSaveAndLoad: true, id: Hero, slots: [A, B] }",
                   {
                       {"Abilities/Battery.asset.yaml", AbilityRig::Graph("!a!Ability\nid: Battery Effect\n")},
                       {"Storables/Arrows.asset.yaml",
                        "!PavroKit::RPG::StorableScriptableObject { isStackable: true, quantity: 5 }"},
                       {"Storables/Ring.asset.yaml", "!PavroKit::RPG::Equipment { category: Ring }"},
                       {"Storables/Iron_Ring.asset.yaml", "!PavroKit::RPG::Equipment { category: Ring }"},
                   }};
    Ref<Inventory> bag;
    Ref<CharacterEquipment> worn;

private:
    // The ids stay the same at each launch, so that the new components load what the former ones
    // saved.
    void Spawn() {
        bag = rig.app.Spawn<Inventory>(R"(
components:
  - !PavroKit::RPG::CharacterEquipment { id: hero, slots: [{ category: Ring, slotsCount: 2 }] }
  - !PavroKit::RPG::Inventory { id: bag, equipmentsHolder: "@" }
)");
        worn = bag->GetComponent<CharacterEquipment>();
        rig.app.Step();
    }
};

/// The ability of that asset that the hero has.
Ref<CharacterControls::Ability> Equipped(const Owner& owner, std::string_view originalID) {
    // Entries can be null, hence the check before the id is read. The comparison uses the
    // ability's id and not the name of its asset.
    for (const auto& ability : owner.rig.host->AbilitiesContainer().EquippedAbilities())
        if (ability && ability->OriginalID() == originalID)
            return ability;
    return nullptr;
}

// Each holder lists what it holds in a saved text of its own, and the launch's sweep goes by those texts alone: what
// every kind of holder holds comes back as it was, and the keys of pieces that nothing holds are gone.
TEST(OwnedInstances, EveryHolderKeepsWhatItHoldsThroughTheSweepAtTheLaunch) {
    struct Holder {
        const char* name;
        std::function<void(Owner&)> own;
        /// What the piece came back with, which must be `expected`.
        std::function<int(const Owner&)> readBack;
        int expected;
        /// The forms of the keys of the pieces that it does not hold.
        std::vector<const char*> leftovers;
    };
    const Holder holders[] = {
        {"a stack in a bag",
         [](Owner& owner) {
             // Three times five arrows make one stack of 15.
             for (int time = 0; time < 3; ++time)
                 owner.bag->AddItem(Owner::Load("Arrows"));
         },
         [](const Owner& owner) { return owner.bag->TryGetItemByOriginalID("Arrows")->Quantity(); },
         15,
         {"STORABLE_Arrows_{}_QUANTITY"}},
        {"a piece in a bag",
         [](Owner& owner) {
             owner.bag->AddItem(Owner::Load("Ring"));
             // The level is set on the instance that the bag holds, not on the loaded asset.
             owner.bag->TryGetItemByOriginalID("Ring").As<Equipment>()->SetLevel(4);
         },
         [](const Owner& owner) { return owner.bag->TryGetItemByOriginalID("Ring").As<Equipment>()->Level(); },
         4,
         {"STORABLE_Ring_{}_QUANTITY", "EQUIPMENT_Ring_{}_LEVEL", "EQUIPMENT_Ring_{}_RARITY"}},
        {"a worn piece",
         [](Owner& owner) {
             // Equip returns the piece that is worn, and the rarity and level must be set on that
             // one to be saved under its keys.
             const Ref<Equipment> piece = owner.worn->Equip(Owner::Load("Iron_Ring").As<Equipment>(), -1, true);
             piece->SetRarity(1);
             piece->SetLevel(3);
         },
         [](const Owner& owner) {
             // Both values are packed into one number so that a single comparison covers them:
             // rarity 1 and level 3 give 10 * 1 + 3 = 13.
             const Ref<Equipment> piece = owner.worn->GetEquipment().at(0);
             return 10 * piece->Rarity() + piece->Level();
         },
         13,
         {"EQUIPMENT_Iron_Ring_{}_LEVEL", "EQUIPMENT_Iron_Ring_{}_RARITY"}},
        {"an ability in a slot",
         [](Owner& owner) { owner.rig.host->Equip(AbilityRig::Asset("Dash"), "A", true)->SetLevel(3); },
         [](const Owner& owner) { return Equipped(owner, "Dash")->Level(); },
         3,
         {"Dash_{}_Ability_Level"}},
        {"an ability without a slot",
         [](Owner& owner) { owner.rig.host->Equip(AbilityRig::Asset("Ice_Shield"), "", true)->SetLevel(2); },
         [](const Owner& owner) { return Equipped(owner, "Ice_Shield")->Level(); },
         2,
         {"Ice_Shield_{}_Ability_Level"}},
        {"an ability listed by a name other than its id",
         [](Owner& owner) { owner.rig.host->Equip(AbilityRig::Asset("Battery"), "B", true)->SetLevel(5); },
         [](const Owner& owner) { return Equipped(owner, "Battery Effect")->Level(); },
         5,
         {"Battery Effect_{}_Ability_Level"}},
    };

    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        // A new owner for each row keeps the pieces of one row out of the next.
        Owner owner;
        holder.own(owner);
        // Left by pieces that earlier runs drew, sold and discarded; no number is handed out twice.
        std::vector<std::string> leftovers;
        for (const char* form : holder.leftovers)
            for (int number = 2; number < 40; ++number) {
                // The form is picked at run time, so fmt::runtime is needed to get past the
                // compile-time format check.
                leftovers.push_back(fmt::format(fmt::runtime(form), number * 10));
                Store::SetInt(leftovers.back(), 7);
            }
        owner.Restart();
        // This reads through the references that Restart has renewed, so the number comes from
        // storage and not from the old instances.
        EXPECT_EQ(holder.readBack(owner), holder.expected);
        for (const std::string& key : leftovers)
            EXPECT_FALSE(Store::Has(key)) << key;
    }
}

}
