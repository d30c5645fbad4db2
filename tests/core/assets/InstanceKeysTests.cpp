#include "core/assets/InstanceKeys.h"
#include "engine/storage/Store.h"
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

}
}
