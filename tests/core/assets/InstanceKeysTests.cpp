#include "core/assets/InstanceKeys.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/TestApp.h"

namespace PavroKit {
namespace {

using Engine::Store;

std::string RecordOf(std::string_view instanceID) {
    return fmt::format("{}-", instanceID.substr(instanceID.rfind('_')));
}

constexpr InstanceKeys::Form level{"EQUIPMENT_", "_LEVEL"};
constexpr InstanceKeys::Form ability{"", "_Ability_Level", &RecordOf};

TEST(InstanceKeys, TheSweepKeepsWhatASavedTextNamesAndNothingElseOfItsForms) {
    Testing::TestApp app;
    Store::SetString("EQUIPMENT_hero_CONTENT", "Bow_31,,Scope_2");
    Store::SetString("hero_EQUIPPED_ABILITIES", "Battery_3-A,Might_5-0,");
    struct Case {
        std::string key;
        bool kept;
    };
    const Case cases[] = {
        {"EQUIPMENT_Scope_2_LEVEL", true},
        {"EQUIPMENT_Bow_31_LEVEL", true},
        {"EQUIPMENT_Bow_3_LEVEL", false}, // Only the start of a larger number.
        {"EQUIPMENT_Bow_1_LEVEL", false},
        {"EQUIPMENT_My Bow_1_LEVEL", false},
        {"Battery Effect_3_Ability_Level", true}, // Listed by its asset's name.
        {"Battery Effect_4_Ability_Level", false},
        {"Might Effect_5_Ability_Level", true}, // In a record without a slot, "0".
        // Not an instance's.
        {"EQUIPMENT_Bow_LEVEL", true},
        {"EQUIPMENT__3_LEVEL", true},
        {"EQUIPMENT_Bow_3_RARITY", true},
        {"SO_INTANCES_COUNT_Bow", true},
    };
    for (const Case& entry : cases)
        Store::SetInt(entry.key, 2);

    InstanceKeys::Sweep({level, ability});
    for (const Case& entry : cases)
        EXPECT_EQ(Store::Has(entry.key), entry.kept) << entry.key;
    EXPECT_EQ(Store::GetString("EQUIPMENT_hero_CONTENT"), "Bow_31,,Scope_2");
    EXPECT_TRUE(InstanceKeys::IsNamed("Scope_2"));
    EXPECT_FALSE(InstanceKeys::IsNamed("Scope_"));
}

// An instance going away asks whether a saved text still names it; the answer follows every change to the texts.
TEST(InstanceKeys, WhatNamesAnInstanceFollowsTheSavedTexts) {
    Testing::TestApp app;
    Store::SetString("INVENTORY_bag_CONTENT", "Arrows_1,Ring_12");
    EXPECT_TRUE(InstanceKeys::IsNamed("Ring_12"));
    EXPECT_FALSE(InstanceKeys::IsNamed("Ring_1"));
    EXPECT_FALSE(InstanceKeys::IsNamed("ing_12,"));

    Store::SetString("INVENTORY_bag_CONTENT", "Ring_12");
    EXPECT_FALSE(InstanceKeys::IsNamed("Arrows_1"));
    Store::SetString("hero_EQUIPPED_ABILITIES", "Dash_3-A,");
    EXPECT_TRUE(InstanceKeys::IsNamed("Dash_3-"));
    EXPECT_TRUE(InstanceKeys::IsNamed("_3-"));
    EXPECT_FALSE(InstanceKeys::IsNamed("Dash_3-A-"));
    // Another kind of value in its place, or none, names nothing.
    Store::SetInt("hero_EQUIPPED_ABILITIES", 3);
    EXPECT_FALSE(InstanceKeys::IsNamed("Dash_3-"));
    Store::Delete("INVENTORY_bag_CONTENT");
    EXPECT_FALSE(InstanceKeys::IsNamed("Ring_12"));

    Store::SetString("EQUIPMENT_hero_CONTENT", "Bow_31,,Scope_2");
    // A save with a stretch that a kill cut short, which the launch puts back before anything reads it.
    Engine::StoreEntries entries{{"EQUIPMENT_hero_CONTENT", std::string("Bow_4,Ring_8")},
                                 {"INVENTORY_bag_CONTENT", std::string("Arrows_5")},
                                 {"ENGINE_STRETCH", 1},
                                 {"ENGINE_STRETCH=EQUIPMENT_hero_CONTENT", std::string("Bow_4")},
                                 {"ENGINE_STRETCH+INVENTORY_bag_CONTENT", 1}};
    const auto save = Engine::MakeMemoryBackend();
    std::vector<Engine::StoreBackend::Change> changes;
    for (const auto& [key, value] : entries)
        changes.push_back({key, &value});
    save->Save(changes, Engine::StoreBackend::When::Soon);
    Store::Open(save);
    EXPECT_FALSE(InstanceKeys::IsNamed("Bow_31"));
    EXPECT_TRUE(InstanceKeys::IsNamed("Bow_4"));
    EXPECT_FALSE(InstanceKeys::IsNamed("Ring_8"));
    EXPECT_FALSE(InstanceKeys::IsNamed("Arrows_5"));
}

}
}
