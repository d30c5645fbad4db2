/*
 * Plays the Arena scene with real input and real frames, then checks positions, health and
 * indicators. The fixture clears out the scene's enemies, and tests clone in the kinds they need.
 * Most of them hold the player's weapon back first, so that it can't decide the outcome before the
 * behaviour under test has shown itself. Asserts run against game time, so the order of input,
 * running and reading matters.
 */
#include "ai/agents/Enemy.h"
#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/fighting/CharacterCombat.h"
#include "combat/health/Healthy.h"
#include "combat/indicators/AttackIndicatorShapes.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/input/Input.h"
#include "play/Game.h"

using namespace PavroKit;
using CharacterControls::Ability;
using Engine::Resources;
using Engine::Scenes;
using Healthies::Healthy;
using Testing::Game;

namespace {

/// The arena with its standing targets, and with only the enemies that a test brings in.
class Arena : public testing::Test {
protected:
    Arena() {
        Engine::Destroy(Scenes::FindObject("Enemies"));
        game.Step(2);
    }

    static Vec3 PlayerPosition() { return SceneReferences::Player()->Owner()->Position(); }
    static Healthy& Player() { return *SceneReferences::PlayerHealthy(); }
    static Ref<Ability> Equipped(std::string_view name) {
        return SceneReferences::PlayerAbilities()->TryGetEquippedAbility(
            Resources::Load<Ability>(fmt::format("Abilities/{}", name)));
    }

    // Also removes the standing targets, and OpenFire doesn't bring them back: it lifts the
    // weapon's disabler and nothing more. The disabler goes by the name "test", which must match
    // in both.
    void HoldFire() {
        SceneReferences::PlayerCombat()->AddWeaponAttackDisabler("test");
        Engine::Destroy(Scenes::FindObject("Targets"));
    }
    static void OpenFire() { SceneReferences::PlayerCombat()->RemoveWeaponAttackDisabler("test"); }

    static Ref<Healthy> Bring(std::string_view kind, Vec3 position) {
        return Engine::Clone(Resources::Load<Healthy>(fmt::format("enemies/{}", kind)), position, Engine::Quat());
    }

    Game game{"Arena"};
};

TEST_F(Arena, ThePlayerWalksByStickOrKeysAndStopsOnRelease) {
    // The press sets the stick's centre and the drag goes 130 pixels right of it, so the player
    // walks towards positive x.
    Testing::Press(game, {270, 250});
    Testing::DragTo(game, {400, 250});
    game.RunFor(0.5f);
    Game::Photograph("arena-stick");
    Testing::Release(game);
    game.RunFor(0.2f);
    const Vec3 stop = PlayerPosition();
    EXPECT_GT(stop.x, 2);
    game.RunFor(0.5f);
    EXPECT_LT(Math::Distance(PlayerPosition(), stop), 0.01f);

    Engine::InputFeed::PressKey(Engine::Key::S);
    // Six seconds with the key held is time enough to reach the fence and keep pushing against it.
    game.RunFor(6);
    EXPECT_NEAR(PlayerPosition().z, -21, 0.3f) << "the fence holds the player in";
}

TEST_F(Arena, TheEquippedWeaponKillsTheTargetsAndEachKillHeals) {
    // Makes room for the healing to show: 100 health drops to 80, and the kills must bring it to
    // 82.
    Player().TakeDamage({20, nullptr, false});
    const auto targets = Scenes::FindObject("Targets")->GetComponentsInChildren<Healthy>();
    ASSERT_TRUE(game.RunUntilShown("Damage Text(Clone)"));
    game.RunFor(0.45f);
    Game::Photograph("arena-shooting");
    EXPECT_TRUE(game.RunUntil(
        [&] { return std::ranges::all_of(targets, [](const auto& target) { return target->IsDead(); }); }));
    game.RunFor(0.2f);
    EXPECT_EQ(Player().CurrentHealth(), 82);
}

TEST_F(Arena, AbilitiesFollowTheirLevelStingBackAndDash) {
    HoldFire();
    const auto damage = Resources::Load<ScriptableFloat>("player/Damage");
    game.RunFor(0.1f);
    EXPECT_EQ(damage->Value(), 12);
    // The ability writes to the shared Damage variable, which is read again after a few frames: 12
    // before, 16 at level three.
    Equipped("Might")->SetLevel(3);
    game.RunFor(0.1f);
    EXPECT_EQ(damage->Value(), 16);

    // The weapon is held, so the blob has to die from hurting itself on the player.
    const auto blob = Bring("Blob", {0, 0, 3});
    game.Step(2);
    EXPECT_TRUE(game.RunUntil([&] { return blob->IsDead(); }, 3));

    Engine::InputFeed::PressKey(Engine::Key::D);
    game.Step(2);
    // Two charges, then none. The D key stays down throughout, so the player walks in each pass,
    // and 3.5 units in 0.3 seconds is what tells a dash from a walk.
    for (const bool hasCharge : {true, true, false}) {
        const float before = PlayerPosition().x;
        EXPECT_EQ(Equipped("Dash")->Perform(), hasCharge);
        game.RunFor(0.3f);
        EXPECT_EQ(PlayerPosition().x - before > 3.5f, hasCharge);
    }
}

class EachEnemy : public Arena, public testing::WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(Arena, EachEnemy, testing::Values("Blob", "Spitter", "Lobber", "Ram", "King"),
                         [](const auto& test) { return test.param; });

TEST_P(EachEnemy, ComesRoundTheRockHurtsThePlayerAndStaysDead) {
    HoldFire();
    const auto enemy = Bring(GetParam(), {0, 0, 13});
    // The other three kinds must show an indicator first, and half a second later the player must
    // still be unhurt.
    if (GetParam() != "Blob" && GetParam() != "Spitter") {
        ASSERT_TRUE(game.RunUntil([] { return Scenes::Find<AttackIndicator>() != nullptr; }));
        game.RunFor(0.5f);
        EXPECT_EQ(Player().CurrentHealth(), 100) << "the telegraph comes first";
        Game::Photograph("arena-" + GetParam());
    }
    ASSERT_TRUE(game.RunUntil([] { return Player().CurrentHealth() < 100; }));

    // The fight may last up to 60 seconds, so the player's maximum health is raised before the
    // weapon is let loose.
    Player().SetMaxHealth(10'000);
    OpenFire();
    ASSERT_TRUE(game.RunUntil([&] { return enemy->IsDead(); }, 60));
    game.RunFor(2);
    // Taken two seconds after the death, once things have settled. Five seconds later both values
    // must be exactly the same, so a dead enemy neither moves nor hurts.
    const Vec3 grave = enemy->Owner()->Position();
    const float health = Player().CurrentHealth();
    game.RunFor(5);
    EXPECT_EQ(enemy->Owner()->Position(), grave);
    EXPECT_EQ(Player().CurrentHealth(), health);
}

TEST_F(Arena, TheBossTurnsToBombsAtHalfHealth) {
    HoldFire();
    const auto king = Bring("King", {0, 0, -10});
    const auto bombs = [] { return Scenes::Find<CircleAttackIndicator>() != nullptr; };
    // At full health the king must go four seconds without a circle. Half its maximum is then
    // taken at once, and a circle has two seconds to appear.
    EXPECT_FALSE(game.RunUntil(bombs, 4));
    king->TakeDamage({king->CurrentMaxHealth() / 2, nullptr, false});
    EXPECT_TRUE(game.RunUntil(bombs, 2));
}

TEST_F(Arena, ACrowdDoesNotStackOnOneSpot) {
    HoldFire();
    // Thorns would kill the blobs that reach the player, and the crowd has to live to be measured.
    SceneReferences::PlayerAbilities()->Unequip(Equipped("Thorns"));
    constexpr int count = 12;
    std::vector<Ref<Healthy>> blobs;
    blobs.reserve(count);
    // The blobs start 0.1 apart, from x = 0 to 1.1, much closer than the 0.5 that the check asks
    // for every pair.
    for (int i = 0; i < count; ++i)
        blobs.push_back(Bring("Blob", {0.1f * static_cast<float>(i), 0, -8}));
    game.RunFor(4);
    for (const auto& a : blobs)
        for (const auto& b : blobs)
            if (a != b)
                EXPECT_GT(Math::Distance(a->Owner()->Position(), b->Owner()->Position()), 0.5f);
}

}
