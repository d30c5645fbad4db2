/*
 * Builds a test app from YAML text and gives derived tests short calls to launch it, change scenes
 * and take perks. The default options come first, then the constructor adds seven perk files that
 * inherit from one stat perk; a derived test may edit them and then calls Launch, which creates
 * the app. Launch, Restart and LoadScene each step two frames before they return, so a test meets
 * a scene that has started. Restart keeps the app and its save, while Launch makes a new app.
 */
#pragma once

#include "combat/actors/SceneReferences.h"
#include "core/settings/PavroSettings.h"
#include "kit/TestApp.h"
#include "levels/perks/PerksHandler.h"

namespace Testing {

/// A run with the stat perks "A" to "G", each good for two takes, and three groups: "Main" has them all, "Pair" has
/// "A" and "B", and "Empty" has none. A test may change `options` before it calls `Launch`.
class PerksFixture : public testing::Test {
protected:
    using Perk = PavroKit::Roguelike::Perk;
    using PerksGroup = PavroKit::Roguelike::PerksGroup;

    PerksFixture() {
        for (const char id : std::string_view("ABCDEFG"))
            options.files[fmt::format("Perks/{}.asset.yaml", id)] =
                fmt::format("!PavroKit::Roguelike::StatManipulatorPerk {{ from: Perks/Stat Perk, id: {0}, "
                            "displayNamePerLevel: [{0} I, {0} II] }}",
                            id);
    }

    // The reset matters because the assignment alone would build the new app while the old one
    // still exists.
    void Launch() {
        app.reset(); // One launch at a time.
        app = std::make_unique<TestApp>(options);
        for (const std::string& fragment : allowedErrors)
            app->AllowErrors(fragment);
        app->Step(2);
    }
    void Restart() {
        app->Restart();
        app->Step(2);
    }
    // Single replaces the current scene, while Additive keeps it and adds the new one.
    void LoadScene(std::string_view name, Engine::LoadMode mode = Engine::LoadMode::Single) {
        Engine::Scenes::Load(name, mode);
        app->Step(2);
    }

    static Engine::Ref<Perk> PerkOf(const std::string& name) { return Engine::Resources::Load<Perk>("Perks/" + name); }
    static Engine::Ref<PerksGroup> Group(const std::string& name = "Main") {
        return Engine::Resources::Load<PerksGroup>("Groups/" + name);
    }
    // Applies the perk through Main without an offer, so an open offer isn't concluded by it but
    // may stop being valid.
    static void Take(const std::string& name) { Group()->ApplyPerk(PerkOf(name)); }
    // The ids A to G are one letter each, so a position in the string is a position in the offer.
    static std::string IDs(PavroKit::Roguelike::PerkSpan perks) {
        std::string ids;
        for (const auto& perk : perks)
            ids += perk->ID();
        return ids;
    }

    // Initialised before the constructor body, which adds to it. The entries written as ~ are
    // null: Pair still offers just A and B, and the gap in perkGroups keeps its index, so Pair is
    // group 2. Each take of a stat perk is worth 10 armour.
    TestApp::Options options{
        .files = {{"project.yaml", "scenes: [Level, Home]"},
                  {"Level.scene.yaml", "children: [{ from: Player }]"},
                  {"Home.scene.yaml", ""},
                  {"Player.template.yaml", R"(
components:
  - !PavroKit::PlayableActor {}
  - !PavroKit::CharacterControls::CharacterAbilities {}
  - !PavroKit::RPG::CharacterEquipment { id: hero, slots: [{ category: Ring, slotsCount: 3 }] }
)"},
                  {"Armour.asset.yaml", "!PavroKit::RPG::Stat {}"},
                  {"Skin.asset.yaml", "!PavroKit::UISkin {}"},
                  {"Perks/Stat Perk.asset.yaml", R"(
!PavroKit::Roguelike::StatManipulatorPerk
id: stat
unlockedByDefault: true
maxAppliesCount: 2
skinPerLevel: [Skin]
displayNamePerLevel: [Tough]
descriptionPerLevel: ["+10 armour", "+20 armour"]
iconPerLevel: [~]
manipulators: [{ stat: Armour, operation: Add, valueAtLevel: !PavroKit::LinearFormula { a: 0, b: 10 } }]
)"},
                  {"Groups/Main.asset.yaml", R"(
!PavroKit::Roguelike::RandomPerksGroup
id: main
perks: [Perks/A, Perks/B, Perks/C, Perks/D, Perks/E, Perks/F, Perks/G]
)"},
                  {"Groups/Pair.asset.yaml",
                   "!PavroKit::Roguelike::RandomPerksGroup { id: pair, perks: [Perks/A, ~, Perks/B] }"},
                  {"Groups/Empty.asset.yaml", "!PavroKit::Roguelike::RandomPerksGroup { id: empty }"},
                  {"Pavro Settings/Perks Handler.asset.yaml", R"(
!PavroKit::Roguelike::PerksHandlerSettings
enabled: true
perkGroups: [Groups/Main, ~, Groups/Pair, Groups/Empty]
)"},
                  {"Pavro Settings/Scene References.asset.yaml", "!PavroKit::SceneReferencesSettings {}"}},
        .hooks = {{Engine::StartupPhase::Registration, &PavroKit::PavroSettings::Initialize},
                  &PavroKit::Roguelike::PerksHandler::Initialize,
                  {Engine::StartupPhase::AfterFirstScene, &PavroKit::SceneReferences::Initialize}}};
    /// Errors of the content that the fixture writes on purpose, in every launch.
    std::vector<std::string> allowedErrors;
    // Null until Launch, so Restart and LoadScene need a launch first.
    std::unique_ptr<TestApp> app;
};

}
