/*
 * Checks that the annotations tools read at run time are attached to the right kinds. A kind is
 * looked up by its full name with Engine::Type::Find, then FindAnnotation is asked for one
 * attribute type on one of its fields, or on the kind itself when the field is empty. The first
 * test compares the values found with a table; the second asks only that the attribute is there.
 * Names are plain strings here, so a renamed kind or field shows up as a null result when the
 * tests run, not as a build error.
 */
#include "core/utilities/Annotations.h"
#include "engine/object/Type.h"

#include <gmock/gmock.h>

namespace {

using PavroKit::PolymorphicListContainerAttribute;

struct Container {
    std::string_view kind;
    /// Empty where the kind is itself the container.
    std::string_view field;
    // A row with four values leaves MaxElementsCount at the attribute's default.
    // WeaponActionsContainer alone gives a fifth, 1, so the defaults are compared as well.
    PolymorphicListContainerAttribute expected;
};

// Every list whose entries content picks by kind, as tools are told of it.
const Container containers[] = {
    {"PavroKit::PavroActor", "modules", {"modules", false, "Module", "Modules"}},
    {"PavroKit::CharacterTesting", "modules", {"modules", false, "Module", "Modules"}},
    {"PavroKit::Weaponry::Projectile", "modules", {"modules", false, "Module", "Modules"}},
    {"PavroKit::CharacterControls::CharacterAnimator", "modules", {"modules", false, "Module", "Modules"}},
    {"PavroKit::CharacterControls::CharacterCombat", "modules", {"modules", false, "Module", "Modules"}},
    {"PavroKit::CharacterControls::CharacterMotor", "modules", {"modules", false, "Module", "Modules"}},
    {"PavroKit::RPG::CharacterEquipment", "modules", {"modules", false, "Module", "Modules"}},
    {"PavroKit::GameTemplates::Action::WaveCompleteModulesContainer", "", {"modules", false, "Module", "Modules"}},
    {"PavroKit::Healthies::Healthy", "modules", {"modules", true, "Module", "Modules"}},
    {"PavroKit::Healthies::HealthBar", "modules", {"modules", true, "Module", "Modules"}},
    {"PavroKit::LevelEndModulesContainer", "", {"modules", true, "Module", "Modules"}},
    {"PavroKit::Weaponry::WeaponActionsContainer", "", {"actions", true, "Action", "Actions", 1}},
    {"PavroKit::Weaponry::ProjectileExtensionContainer", "", {"extensions", true, "Extension", "Extensions"}},
    {"PavroKit::UIValuesSwapper", "swappableValuesContainer", {"swappableValues", false, "Swappable", "Swappables"}},
    {"PavroKit::CharacterControls::AbilityAssetsContainer", "", {"modules", false, "Asset", "Assets"}},
    {"PavroKit::CharacterControls::AbilitySystemObjectInitiailzersContainer",
     "",
     {"initializers", false, "Initializer", "Initializers"}},
    {"PavroKit::CharacterControls::AbilityUpgradeablePropertiesContainer",
     "",
     {"upgradeableProperties", false, "Property", "Properties"}},
    {"PavroKit::RPG::RepeatingUpgradeModulesContainer", "", {"modules", false, "Upgrade", "Upgrades"}},
    {"PavroKit::RPG::UpgradeModulesContainer", "", {"modules", false, "Upgrade", "Upgrades"}},
    {"PavroKit::LevelEndScreenSectionsContainer", "", {"sections", true, "Section", "Sections"}},
};

TEST(Annotations, EveryPolymorphicListTellsToolsWhatItHolds) {
    for (const auto& [kind, field, expected] : containers) {
        // Adds the kind to any failure below, up to the end of this pass; without it a failed
        // comparison would not tell which row it came from.
        SCOPED_TRACE(kind);
        const Engine::Type* type = Engine::Type::Find(kind);
        // Fatal, as the pointer is used on the next line. It leaves the whole test, so the rows
        // after a missing kind are not checked in that run.
        ASSERT_NE(type, nullptr);
        const auto* found = type->FindAnnotation<PolymorphicListContainerAttribute>(field);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->ListPropretyName, expected.ListPropretyName);
        EXPECT_EQ(found->ForceUniqueElements, expected.ForceUniqueElements);
        EXPECT_EQ(found->SingleElementName, expected.SingleElementName);
        EXPECT_EQ(found->PluralElementName, expected.PluralElementName);
        EXPECT_EQ(found->MaxElementsCount, expected.MaxElementsCount);
    }
}

TEST(Annotations, NavigationAreaMasksAreMarked) {
    const std::pair<std::string_view, std::string_view> masks[] = {
        {"PavroKit::GameTemplates::Action::EnemiesSpawner", "navMeshArea"},
        {"PavroKit::AI3::GoToRandomPointTask", "areaMask"},
        {"PavroKit::AI3::SetNavMotorPositionTask", "navMeshArea"},
    };
    for (const auto& [kind, field] : masks) {
        const Engine::Type* type = Engine::Type::Find(kind);
        // No SCOPED_TRACE in this loop, so each check streams the kind itself.
        ASSERT_NE(type, nullptr) << kind;
        EXPECT_NE(type->FindAnnotation<PavroKit::NavMeshAreaMaskAttribute>(field), nullptr) << kind;
    }
}

}
