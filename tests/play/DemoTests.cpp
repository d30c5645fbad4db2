/*
 * Opens the demo scenes one after another and works them as a player would, by tapping named
 * buttons and striking keys, then reads labels, components and the time scale. Most tests share
 * the Demo fixture, whose Open must come first because the other helpers work on the game it
 * makes. State builds up within a test, so the order of taps and strikes is part of what is
 * checked. Where a demo is expected to log errors, the test takes them and counts them.
 */
#include "audio/players/MusicPlayer.h"
#include "combat/actors/SceneReferences.h"
#include "combat/equipment/CharacterEquipment.h"
#include "combat/fighting/CharacterCombat.h"
#include "combat/health/Healthy.h"
#include "combat/inventory/Inventory.h"
#include "combat/inventory/InventoryItemSlot.h"
#include "combat/items/StorableScriptableObject.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/text/Label.h"
#include "levels/perks/PerksHandler.h"
#include "play/Game.h"

using namespace PavroKit;
using Engine::InputFeed;
using Engine::Key;
using Engine::Scenes;
using Testing::Game;
using Testing::TextOf;

namespace {

TEST(EveryScene, RunsForSomeSecondsWithoutAnError) {
    // A first launch serves just to list the scenes. It ends with the lambda, before the loop
    // starts launches of its own.
    const std::vector<std::string> scenes = [] {
        const Game game;
        return Scenes::AllNames();
    }();
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        Game game(scene);
        game.RunFor(3);
        Game::Photograph("scene-" + scene);
    }
}

class Demo : public testing::Test {
protected:
    void Open(std::string scene) {
        game.reset(); // One launch at a time.
        game = std::make_unique<Game>(std::move(scene));
        game->Step(2);
    }
    // The time after the tap lets the button's effect play out. Callers pass more where a fade, a
    // conversation or a reward takes longer.
    void Use(std::string_view button, float seconds = 0.3f) {
        Testing::TapWhenReady(*game, button);
        game->RunFor(seconds);
    }
    // The key goes up again before the method returns, so the same key can be struck twice running
    // and count twice.
    void Strike(Key key) {
        InputFeed::PressKey(key);
        game->Step(2);
        InputFeed::ReleaseKey(key);
        game->Step();
    }
    // The whole text of a label has to match, not a part of it.
    static bool Says(std::string_view text) {
        return std::ranges::any_of(Scenes::FindAll<Engine::Label>(),
                                   [&](const auto& label) { return label->Text() == text; });
    }

    // Empty until Open is called.
    std::unique_ptr<Game> game;
};

TEST_F(Demo, TheArenasKeysActOnThePlayer) {
    Open("Arena");
    const auto healthy = SceneReferences::PlayerHealthy();
    const float full = healthy->CurrentHealth();

    Strike(Key::I);
    Strike(Key::K);
    EXPECT_EQ(healthy->CurrentHealth(), full);
    Strike(Key::I);
    Strike(Key::K);
    EXPECT_LT(healthy->CurrentHealth(), full);
    Strike(Key::H);
    EXPECT_EQ(healthy->CurrentHealth(), full);

    for (const Key key : {Key::E, Key::E, Key::U, Key::F, Key::N})
        Strike(key);
    EXPECT_EQ(SceneReferences::PlayerEquipment()->GetEquipment().size(), 2u);
    EXPECT_FALSE(SceneReferences::PlayerCombat()->CanWeaponAttack());

    Strike(Key::O);
    ASSERT_EQ(Roguelike::PerksHandler::AppliedPerks().size(), 2u);
    // One strike applies a perk twice, and the list still has two entries: a repeat raises the
    // perk's count instead of adding to the list.
    EXPECT_EQ(Roguelike::PerksHandler::AppliedPerks()[0]->AppliesCount(), 2);
    Strike(Key::P);
    EXPECT_EQ(Time::Scale(), 0);

    Strike(Key::R);
    game->RunFor(2);
    ASSERT_TRUE(healthy);
    // Shift is pressed but not released, so it is still down when R is struck. R alone leaves the
    // player in place, while with Shift the old player goes and the reference to it turns empty.
    InputFeed::PressKey(Key::LeftShift);
    Strike(Key::R);
    EXPECT_TRUE(game->RunUntil([&] { return !healthy; }));
}

TEST_F(Demo, ModulesThatActByThemselvesWaitForTheirCharacter) {
    Open("Story");
    const auto character = game->Spawn(R"(
components:
  - !PavroKit::Healthies::Healthy { maxHealth: 50, modules: [!PavroKit::Healthies::ImmunityModule {}] }
  - !PavroKit::RPG::CharacterEquipment { slots: [{ category: Feet }] }
  - !PavroKit::CharacterTesting
    modules:
      - !PavroKit::AutoEquipmentEquipperTestModule { equipment: demos/wardrobe/Boots, enabled: true }
      - !PavroKit::HealthyImmunityTestModule { immuneByDefault: true }
      - !PavroKit::HealthyDamageTestModule { inputKey: K }
      - !PavroKit::ApplyPerksCharacterTestingModule { inputKey: K, perks: [!PavroKit::Roguelike::StatManipulatorPerk { id: stray }] }
)");
    // The boots and the immunity have to arrive without any key. If the immunity came late, the
    // damage from K would take health from the 50.
    game->Step(2);
    // Two modules listen to K, so this one strike both tries the damage and applies the perk.
    Strike(Key::K);
    EXPECT_EQ(character->GetComponent<RPG::CharacterEquipment>()->GetEquipment().size(), 1u);
    EXPECT_EQ(character->GetComponent<Healthies::Healthy>()->CurrentHealth(), 50);
    // The perk "stray" is one that the game doesn't know, so applying it logs an error.
    EXPECT_EQ(game->TakeErrors("Couldn't find the perk"), 1);
}

TEST_F(Demo, TheStoryIsToldInThreeWays) {
    Open("Story");
    Use("Over head");
    // After 1.5 seconds both lines of the conversation are on the screen together.
    Use("On screen", 1.5f);
    EXPECT_TRUE(Says("Did you hear that?") && Says("Only the wind, I hope."));
    Game::Photograph("story-1-conversation");

    game->RunFor(2);
    Use("Cinematic", 2.4f);
    EXPECT_TRUE(Says("They come at dusk."));
    EXPECT_FALSE(Testing::CanTap("Cinematic"));
    Game::Photograph("story-2-cinematic");
    // The buttons can't be tapped during the cinematic, so this tap also shows that it ends and
    // gives them back.
    Use("Over head");
}

TEST_F(Demo, TheWardrobeChangesHatsAndEquipsWhatWasCollected) {
    Open("Wardrobe");
    for (const char* button : {"Next hat", "Collect feather", "Collect feather", "Collect boots"})
        Use(button);
    EXPECT_TRUE(Game::Shows("Top Hat Mesh(Clone)"));
    // Three things were collected, but the two feathers share a slot.
    EXPECT_EQ(Scenes::FindAll<RPG::InventoryItemSlot>().size(), 2u);

    Testing::Tap(*game, "Place 2");
    game->RunFor(0.5f);
    Game::Photograph("wardrobe");
    Use("Equip");
    EXPECT_EQ(Scenes::Find<RPG::CharacterEquipment>()->GetEquipment().size(), 1u);
}

TEST_F(Demo, TheMixersButtonsFollowWhatPlays) {
    Open("Mixer");
    // The order matters: a single track is paused first, then all music, and the faces checked
    // below are the sum of the five taps.
    for (const char* button :
         {"Track/Play", "Circling/Play", "Circling/Pause", "All music/Pause", "Sounds Volume/Mute"})
        Use(button);
    for (const char* face :
         {"Track/Play/Other Face", "Circling/Pause/Other Face", "All music/Pause/Other Face", "Muted"})
        EXPECT_TRUE(Game::Shows(face)) << face;
    Game::Photograph("mixer");

    Use("All music/Pause");
    Use("Track/Fade", 1.2f);
    Use("All sounds/Play");
    // Given a bare name rather than a path, this looks for such a face on any button, so every one
    // of them must be back to its first face.
    EXPECT_FALSE(Game::Shows("Other Face"));
}

TEST_F(Demo, TheJukeboxPlaysAndMutes) {
    Open("Jukebox");
    for (const char* button : {"Play track", "Play overlay", "Stop overlay", "Loop sound", "Stop sound", "Mute music"})
        Use(button);
    // Muting leaves the track playing. It ends only with "Stop all music" below.
    EXPECT_TRUE(MusicPlayer::GetPlayingMainTrack());
    EXPECT_EQ(TextOf("Music State") + ", " + TextOf("Sound State"), "Muted, Not Muted");
    Game::Photograph("jukebox");
    Use("Stop all music");
    EXPECT_FALSE(MusicPlayer::GetPlayingMainTrack());
}

TEST_F(Demo, TheWorkbenchPoolsTweensPointsAndSlowsTime) {
    Open("Workbench");
    // The first release comes when no ball is out and must do no harm. The count then goes 0, 1,
    // 2, 3 and back to 2.
    for (const char* button : {"Release one", "Take a ball", "Take a ball", "Take a ball", "Release one"})
        Use(button);
    EXPECT_EQ(Scenes::FindAll<Engine::RigidBody>().size(), 2u);

    // The object stands in the world, not on a canvas, so its position is turned into a screen
    // point for the tap.
    Testing::Tap(*game, Vec2(Engine::Camera::Main()->WorldToScreenPoint(Scenes::FindObject("Clickable")->Position())));
    EXPECT_EQ(TextOf("Clickable/Sign"), "Clicked");

    Strike(Key::T);
    game->RunFor(1.1f);
    EXPECT_EQ(TextOf("Number"), "2");
    Game::Photograph("workbench");

    // Each key comes with the time scale expected after it. Digit3 expects the 0.1 that Digit1
    // set, so it must change nothing.
    const std::pair<Key, float> steps[] = {
        {Key::Digit1, 0.1f}, {Key::Digit3, 0.1f}, {Key::Keypad1, 0.5f}, {Key::Keypad0, 1}};
    for (const auto& [key, scale] : steps) {
        Strike(key);
        EXPECT_EQ(Time::Scale(), scale);
    }
}

TEST_F(Demo, ShotsOnTheRangeMissUnlessSomethingIsInTheirWay) {
    Open("Range");
    game->RunFor(4);
    Game::Photograph("range");

    // A cast from the origin to a new shot would go through the post, which no shot comes near.
    game->Spawn(R"(
position: [0, 50, 0]
children:
  - { name: Post, layer: Obstacle, position: [0, -25, 0], components: [!Engine::BoxCollider {}] }
  - { name: Aim, position: [0, 0, 100] }
  - name: Stray
    active: false
    components: [!PavroKit::AI3::Demo::TestProjectile { hittableLayers: Obstacle, timer: 0.1 }]
  - components:
      - !PavroKit::AI3::Demo::TestProjectilesSpawner { projectile: "@Stray", target: "@Aim", spawnInterval: 3 }
      - !PavroKit::AI3::Demo::FixedUpdateManager { recievers: ["@"] }
)");
    // With the scene's own Ticker off, its shots add no more lines to the count.
    Scenes::FindObject("Ticker")->SetActive(false);
    const int misses = game->CountLines("<b>Miss rate = ");
    game->RunFor(0.5f);
    // The spawner stands at height 50 and the post at 25, halfway up from the origin, so a cast
    // from the origin would hit the post and count no miss. One shot every 3 seconds, with a timer
    // of 0.1, gives one new line in this half second.
    EXPECT_EQ(game->CountLines("<b>Miss rate = "), misses + 1);
}

TEST_F(Demo, TheLevelToolsRewardAndOfferButFindNoLevelToEnd) {
    Open("Level Tools");
    for (const char* button : {"Win run", "Fail run", "Quit run", "Complete basic", "Fail basic"})
        Use(button);
    EXPECT_EQ(game->TakeErrors().size(), 3u);

    Use("Offer perks", 3);
    EXPECT_EQ(Time::Scale(), 0);

    // The offer has stopped time, so the reward is tried in a fresh launch.
    Open("Level Tools");
    Use("Reward", 2);
    Game::Photograph("level-tools");
    const auto coins = Engine::Resources::Load<ScriptableFloat>("Consumables/Coins");
    // Measured from the default value, so the check holds if the starting amount changes.
    EXPECT_EQ(coins->Value(), coins->DefaultValue() + 25);
    EXPECT_EQ(SceneReferences::PlayerInventory()->Content().at(0)->Quantity(), 3);
}

TEST_F(Demo, TheCasualKitTeachesEarningCoins) {
    Open("Casual Kit");
    EXPECT_TRUE(Game::Shows("Greeting"));
    game->RunFor(2.5f);
    Use("Add coins", 1);
    Game::Photograph("casual-kit");
    EXPECT_TRUE(game->RunUntilShown("Farewell"));
    EXPECT_EQ(TextOf("Amount"), "100");
}

}
