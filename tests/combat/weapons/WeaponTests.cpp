/*
 * Lets weapons shoot at dummies on a range and checks who is hit, how often and for how much. One
 * holder carries the combat component, a target detector and an animator; automatic weapons fire
 * at what the detector finds, while manual ones wait for a call. Damage, speed and crit come from
 * shared variables that a test may change while a weapon is in use. Time passes only when a test
 * runs the app, so calls made between two runs take effect together, with no shot in between.
 */
#include "combat/actors/PlayableActor.h"
#include "combat/fighting/TargetsDetectorModule.h"
#include "combat/items/CombatEquipment.h"
#include "combat/projectiles/ShootingRange.h"
#include "combat/weapons/ManualWeapons.h"
#include "combat/weapons/RangedWeaponAutoAttacking.h"
#include "core/graph/blackboard/ExternalBlackboard.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/animation/Animator.h"
#include "kit/AllocationCounter.h"

namespace {

using namespace PavroKit;
using namespace PavroKit::CharacterControls;
using namespace PavroKit::Weaponry;

class Weapons : public Testing::ShootingRange {
protected:
    Weapons()
        : ShootingRange({{"Damage.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 20 }"},
                         {"Speed.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 2 }"},
                         {"CritChance.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 0 }"},
                         {"CritDamage.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 1.5 }"},
                         {"Armed.asset.yaml", "!Engine::AnimationController { layers: [states: [name: Aim]] }"},
                         {"Unarmed.asset.yaml", "!Engine::AnimationController { layers: [states: [name: Idle]] }"},
                         {"Rifle.asset.yaml",
                          "!PavroKit::RPG::WeaponEquipment { attackDamageMultiplier: 1.5, attackSpeedMultiplier: 2 }"},
                         {"Shared.asset.yaml", "!PavroKit::ExternalBlackboard "
                                               "{ blackboard: { actorProperties: [name: Target Actor] } }"}}) {
        MakeHolder();
    }

    // Replaces combat with a new holder, so a test that needs other slots calls this again before
    // it equips anything. The slots text is pasted between the brackets of the YAML list.
    void MakeHolder(std::string_view slots = R"(slotTransform: "@")") {
        combat = app.Spawn<CharacterCombat>(fmt::format(R"(
components:
  - !PavroKit::PlayableActor {{}}
  - !Engine::Animator {{}}
  - !PavroKit::CharacterControls::CharacterAnimator {{ animator: "@" }}
  - !PavroKit::CharacterControls::CharacterCombat
    weaponSlots: [{}]
    pointOfInterest: "@Aim"
    unarmedAnimatorController: Unarmed
    modules: [!PavroKit::CharacterControls::TargetsDetectorModule {{ targetLayers: Enemy, detectionHeight: 4 }}]
children: [{{ name: Aim, position: [6, 0, 0] }}])",
                                                        slots));
    }

    // Each weapon gets the String and Arrow children, though just the bow refers to them. The
    // fields go in as YAML text, so a misspelled one is not caught when the test is built.
    template <class T = Weapon>
    Ref<T> Make(std::string_view kind, std::string_view fields = {}) {
        return app.Spawn<T>(fmt::format("{{ components: [!PavroKit::Weaponry::{} {{ {} }}], "
                                        "children: [name: String, name: Arrow] }}",
                                        kind, fields));
    }

    // Builds a weapon wired to all four stat variables and hands it to the current holder. The
    // extra fields come last, after a comma that YAML accepts even when nothing follows it.
    template <class T = RangedWeaponAutoAttacking>
    Ref<T> Equip(std::string_view kind = "RangedWeaponAutoAttacking", std::string_view fields = {},
                 std::string_view projectile = "Bullet") {
        const auto weapon = Make<T>(kind, fmt::format(R"(muzzle: "@", defaultProjectile: {}, damage: Damage, )"
                                                      "attackSpeed: Speed, critChance: CritChance, "
                                                      "critDamage: CritDamage, {}",
                                                      projectile, fields));
        combat->EquipWeapon(weapon);
        return weapon;
    }

    /// The shots that reach `dummy` over that time.
    std::size_t HitsOver(float seconds, Testing::TargetDummy& dummy) {
        // Hits from before the window are dropped, but a shot already in flight counts if it lands
        // within it.
        dummy.hits.clear();
        app.RunFor(seconds);
        return dummy.hits.size();
    }

    static Ref<ScriptableFloat> Stat(std::string_view name) { return Engine::Resources::Load<ScriptableFloat>(name); }
    TargetsDetectorModule& Detector() const { return *combat->GetModule<TargetsDetectorModule>(); }
    Ref<Engine::Animator> Animator() const { return combat->GetComponent<Engine::Animator>(); }

    Ref<CharacterCombat> combat;
};

TEST_F(Weapons, AnAutomaticOneKillsItsTargetsNearestFirstAndCalmsDown) {
    // The farther dummy is added first, so hitting the near one first cannot come from the order
    // of adding.
    auto& far = AddDummy({-10, 0, 0}, 30);
    auto& near = AddDummy({0, 0, 4}, 30);
    auto& outOfRange = AddDummy({0, 0, -12});
    // Gives the detector time to find the dummies before there is a weapon to fire.
    app.RunFor(0.25f);
    Equip();

    app.RunFor(0.5f);
    EXPECT_TRUE(combat->IsAggressive());
    EXPECT_TRUE(Animator()->GetBool("Is Aggressive"));
    // While there is a target, the Aim child is moved from its own place at x = 6 to where the
    // target stands.
    EXPECT_EQ(combat->PointOfInterest()->Position(), Vec3(0, 0, 4));
    ASSERT_TRUE(app.RunUntil([&] { return near.healthy->IsDead(); }));
    EXPECT_TRUE(far.hits.empty());
    EXPECT_TRUE(near.hits[0].hitterIsPlayer);
    EXPECT_EQ(near.hits[0].hitter, combat->GetComponent<PavroActor>());

    // At 20 a hit, two hits bring down a dummy of 30. Once both are dead, the dummy at 12 is too
    // far to keep the holder aggressive.
    app.RunFor(3);
    EXPECT_TRUE(far.healthy->IsDead());
    EXPECT_TRUE(outOfRange.hits.empty());
    EXPECT_FALSE(combat->IsAggressive());
    EXPECT_FALSE(Animator()->GetBool("Is Aggressive"));
}

TEST_F(Weapons, ShotsFlyLevelAndStrayOnlyByTheInaccuracy) {
    // 3 up and 6 ahead is an angle of atan(0.5), about 26.6 degrees. A shot aimed straight at it
    // has that pitch, while a flattened one has none.
    AddDummy({0, 3, 6}, 1e6f);
    Stat("Speed")->Set(20);
    // The 14.2 leaves room for 10 degrees on two axes at once, 10 * sqrt(2) = 14.14. The 5 makes
    // sure that the shots do stray.
    const std::tuple<const char*, float, float> cases[] = {
        {"", 0, 0.1f}, {"inaccuracyAngle: 10", 5, 14.2f}, {"flattenProjectileYDirection: false", 26, 27}};
    for (const auto& [fields, least, most] : cases) {
        // Starts below zero so that a weapon that never fires fails the lower bound, even where
        // that bound is 0.
        float widest = -1;
        const auto weapon = Equip("RangedWeaponAutoAttacking", fields);
        weapon->OnShotProjectile().Add([&](const Ref<Projectile>& shot) {
            widest = std::max(widest, Math::Angle(shot->Owner()->Forward(), Math::Forward));
        });
        app.RunFor(2);
        // The listener holds a reference to widest, which ends with this pass of the loop.
        weapon->OnShotProjectile().RemoveAll();
        EXPECT_GE(widest, least) << fields;
        EXPECT_LE(widest, most) << fields;
    }
}

TEST_F(Weapons, DamageWigglesAndCritsByTheCurrentStats) {
    auto& dummy = AddDummy({0, 0, 2}, 1e6f);
    Equip();
    Stat("Speed")->Set(20);

    // 20 wiggles by one either way, while at 10 the wiggle is lost in rounding. A crit multiplies
    // by 1.5, and halves go to the even number: 28.5 becomes 28 and 31.5 becomes 32.
    const std::tuple<float, float, std::set<float>> cases[] = {
        {20, 0, {19, 20, 21}}, {10, 0, {10}}, {20, 1, {28, 30, 32}}};
    for (const auto& [damage, critChance, expected] : cases) {
        Stat("Damage")->Set(damage);
        Stat("CritChance")->Set(critChance);
        // Lets shots fired under the previous stats land before the count starts.
        app.RunFor(0.5f);
        // At 20 shots a second this collects about sixty hits, enough for each of the three
        // amounts to turn up.
        HitsOver(3, dummy);
        const Damages dealt = dummy.Damages();
        EXPECT_EQ(std::set(dealt.begin(), dealt.end()), expected);
        EXPECT_EQ(dummy.hits.at(0).isCritical, critChance == 1);
    }
}

TEST_F(Weapons, BothKindsAttackAgainAfterASpeedOfZero) {
    auto& dummy = AddDummy({0, 0, 2});
    for (const char* kind : {"RangedWeaponAutoAttacking", "RangedWeapon"}) {
        Stat("Speed")->Set(0);
        // The manual kind has to be told to open fire and in which direction; the cast is null for
        // a weapon that is no RangedWeapon.
        if (const auto manual = Equip<Weapon>(kind).As<RangedWeapon>()) {
            manual->SetOpenedFireDirection(Math::Forward);
            manual->OpenFire();
        }
        // Shots left over from the previous kind land here and stay out of the count.
        app.RunFor(1);
        EXPECT_EQ(HitsOver(2, dummy), 0u) << kind;
        Stat("Speed")->Set(2);
        // A speed of 2 means a cooldown of 0.5 seconds. Three hits show that the zero left neither
        // an endless cooldown nor a burst of saved-up shots.
        EXPECT_EQ(HitsOver(1.9f, dummy), 3u) << kind;
    }
}

TEST_F(Weapons, DisablersAndVetoesHoldItsFire) {
    auto& dummy = AddDummy({0, 0, 2});
    Equip();
    combat->AddWeaponAttackDisabler("stun");
    EXPECT_EQ(HitsOver(1, dummy), 0u);
    // No time passes between lifting the disabler and adding the veto, so no shot can slip out.
    combat->RemoveWeaponAttackDisabler("stun");

    // Here the weapon does ask to attack, and the listener turns down each request.
    combat->OnWeaponRequestAttack().Add(combat.Get(), &CharacterCombat::DenyWeaponAttackRequest);
    EXPECT_EQ(HitsOver(1, dummy), 0u);
    combat->OnWeaponRequestAttack().RemoveAll();
    EXPECT_GT(HitsOver(1, dummy), 0u);
}

TEST_F(Weapons, ADestroyedTargetIsLetGoAndADestroyedWeaponTakesItsShotsAlong) {
    // At 9 units the shot is still on its way when the target goes.
    auto& dummy = AddDummy({0, 0, 9});
    const auto weapon = Equip();
    ASSERT_TRUE(app.RunUntil([] { return bool(Engine::Scenes::Find<Projectile>()); }));
    Engine::Destroy(dummy.healthy->Owner());
    app.Step(2);
    EXPECT_FALSE(combat->IsAggressive());

    Engine::Destroy(weapon->Owner());
    app.Step(2);
    // Inactive objects are searched too, so projectiles kept for reuse must be gone as well.
    EXPECT_FALSE(Engine::Scenes::Find<Projectile>(Engine::Inactive::Include));
}

TEST_F(Weapons, WarmDetectionAndShootingWithExtensionsAllocateNothing) {
    // The two stand in line, so a shot reaches the second by piercing the first or by bouncing off
    // it.
    auto& first = AddDummy({0, 0, 3}, 1e6f);
    auto& second = AddDummy({0, 0, 6}, 1e6f);
    const std::pair<const char*, const char*> cases[] = {
        {"Bullet", "!ProjectilePenetrativeExtension { damageFactorFormula: 1, penetrationsCount: 1 }"},
        {"Missile", "!PavroKit::Weaponry::ProjectileRicochetExtension { detectionLayers: Enemy, bouncesCount: 1 }"}};
    for (const auto& [projectile, extension] : cases) {
        Equip("RangedWeaponAutoAttacking", fmt::format("extensionsContainer: [{}]", extension), projectile);
        // Warms up: whatever is created on first use exists before the counting starts.
        app.RunFor(5);
        first.hits.clear();
        second.hits.clear();

        const Testing::AllocationCounter allocations;
        app.Step(300);
        // The sanitizer build recycles no memory.
        if (!__has_feature(address_sanitizer))
            EXPECT_EQ(allocations.Count(), 0u) << projectile;
        // 300 steps make five seconds, which is ten shots at a speed of 2, and each shot should
        // hit both dummies once.
        EXPECT_NEAR(first.hits.size(), 10, 1);
        EXPECT_NEAR(second.hits.size(), 10, 1);
    }
}

TEST_F(Weapons, ABowDrawsItsStringAndRearmsAfterHalfTheCooldown) {
    Stat("Speed")->Set(1);
    const auto bow = Equip("BowAutoAttacking", R"(stringCenterBone: "@String", armingArrow: "@Arrow", )"
                                               "stringStressLocalPos: [0, 0, -1], stressingMotionType: Linear");
    const auto arrow = bow->Owner()->FindChild("Arrow");
    auto& dummy = AddDummy({0, 0, 4});
    // The arrow is hidden at the moment of the shot, when the string has reached its full draw of
    // -1.
    ASSERT_TRUE(app.RunUntil([&] { return !arrow->IsActiveSelf(); }));
    EXPECT_NEAR(bow->Owner()->FindChild("String")->LocalPosition().z, -1, 0.01f);

    // The cooldown lasts one second at this speed, so at 0.45 the arrow is still hidden and at
    // 0.63, past the half, it is back.
    app.RunFor(0.45f);
    EXPECT_FALSE(arrow->IsActiveSelf());
    EXPECT_EQ(dummy.hits.size(), 1u);
    app.RunFor(0.18f);
    EXPECT_TRUE(arrow->IsActiveSelf());
    // The arrow grows back instead of appearing at full size, and this catches it about midway.
    EXPECT_NEAR(arrow->LocalScale().x, 0.5f, 0.2f);
}

TEST_F(Weapons, AStaffDealsItsShotsOutAmongTheNearestInRange) {
    // With a cooldown of two seconds, the 1.5 seconds below hold a single volley.
    Stat("Speed")->Set(0.5f);
    auto& second = AddDummy({5, 0, 0});
    auto& first = AddDummy({0, 0, 3});
    auto& outOfRange = AddDummy({-12, 0, 0});
    app.RunFor(0.25f);
    Equip("MagicStaffAutoAttacking");
    app.RunFor(1.5f);
    // The three shots go round the targets from the nearest on: first, second, first.
    EXPECT_EQ(first.hits.size(), 2u);
    EXPECT_EQ(second.hits.size(), 1u);
    EXPECT_TRUE(outOfRange.hits.empty());
}

TEST_F(Weapons, OverlappingVolleysOutliveTheirTargets) {
    // A cooldown of 1/30 of a second starts new volleys before earlier ones have ended.
    Stat("Speed")->Set(30);
    for (int i = 0; i < 4; ++i)
        AddDummy({i, 0, 5}, 1e6f);
    Equip("MagicStaffAutoAttacking", "shotsCount: 5");
    // The dummies are destroyed one by one from the nearest on, while shots meant for them may
    // still be waiting or in flight. The next one must be hit all the same.
    for (auto& dummy : dummies) {
        EXPECT_GT(HitsOver(1.1f, dummy), 0u);
        Engine::Destroy(dummy.healthy->Owner());
    }
    app.RunFor(1);
    EXPECT_FALSE(combat->IsAggressive());
}

TEST_F(Weapons, AManualOneScalesByItsEquipmentAndManagesWithoutStats) {
    auto& dummy = AddDummy({0, 0, 2});
    const auto bare = Make<RangedWeapon>("RangedWeapon", R"(muzzle: "@", defaultProjectile: Bullet)");
    combat->EquipWeapon(bare);
    // With no speed variable the shot starts no cooldown, and with no damage variable nothing
    // registers on the dummy.
    bare->Fire();
    EXPECT_EQ(bare->CooldownEndTime(), Time::Now());
    EXPECT_EQ(HitsOver(0.5f, dummy), 0u);

    const auto gun = Make<RangedWeapon>(
        "RangedWeapon", R"(muzzle: "@", defaultProjectile: Bullet, damage: Damage, attackSpeed: Speed)");
    // The equipment multiplies the weapon's stats: damage 20 * 1.5 = 30, and speed 2 * 2 = 4,
    // which is a cooldown of 0.25.
    combat->EquipWeapon(gun, false, {}, Engine::Resources::Load<RPG::Equipment>("Rifle"));
    gun->Fire();
    // Falls within the cooldown of the first shot, so one hit of 30 is all that lands.
    gun->Fire();
    EXPECT_FLOAT_EQ(gun->CooldownEndTime(), Time::Now() + 0.25f);
    app.RunFor(0.5f);
    ASSERT_EQ(dummy.Damages(), Damages{30});
    // Unlike the automatic weapon's hits, this one does not carry the player flag.
    EXPECT_FALSE(dummy.hits[0].hitterIsPlayer);
}

TEST_F(Weapons, ABasicShotFiresBothProjectilesAndHoldsItsAimAWhile) {
    const std::string_view categories =
        "actionCategories: [actionContainer: [!PavroKit::Weaponry::BasicProjectileShot { defaultProjectile: Bullet }]]";
    auto& atPointOfInterest = AddDummy({6, 0, 0});
    auto& ahead = AddDummy({0, 0, 6});
    // One projectile heads for this point and deals 10; the other flies straight ahead and deals
    // the 20 of the Damage variable.
    combat->SetPotentialPointOfInterest({6, 0, 0});
    const auto weapon = Equip<Weapon>("RangedWeapon", categories);
    WeaponAction& action = *weapon->GetAction(0);
    EXPECT_FALSE(weapon->GetAction(1));

    EXPECT_TRUE(action.PerformanceInputDown());
    // Refused while the action is still performing.
    EXPECT_FALSE(action.PerformanceInputDown());
    app.RunFor(0.5f);
    EXPECT_EQ(atPointOfInterest.Damages(), Damages{10});
    EXPECT_EQ(ahead.Damages(), Damages{20});
    EXPECT_FALSE(action.IsPerforming());
    EXPECT_TRUE(combat->IsAggressive());
    // The holder stays aggressive for a while after the action ends, for more than 0.5 but less
    // than 0.8 seconds from the input.
    app.RunFor(0.3f);
    EXPECT_FALSE(combat->IsAggressive());

    action.PerformanceInputDown();
    // Interrupted before any time has passed, the order fires nothing.
    EXPECT_TRUE(action.InterruptPerformanceOrder());
    EXPECT_EQ(HitsOver(1, atPointOfInterest), 0u);

    const auto sword = Make("MeleeWeapon", categories);
    // Equipping alone logs the error, since the action needs a ranged weapon; its input is refused
    // afterwards.
    combat->EquipWeapon(sword);
    EXPECT_EQ(app.TakeErrors("is not ranged"), 1);
    EXPECT_FALSE(sword->GetAction(0)->PerformanceInputDown());
}

TEST_F(Weapons, TheyFillTheEmptiestSlotAndTheMainOneAnimatesTheHolder) {
    MakeHolder("slotID: Left, slotID: Right");
    const auto first = Make("MeleeWeapon", "animatorController: Armed");
    const auto second = Make("MeleeWeapon");
    const auto third = Make("MeleeWeapon");
    combat->EquipWeapon(first, false, "Right");
    // No slot is named, so the weapon goes to Left, the one still empty. The main weapon is the
    // first one, whose controller drives the animator.
    combat->EquipWeapon(second);
    EXPECT_EQ(combat->WeaponSlots()[0].equippedWeapons, std::vector{second});
    EXPECT_EQ(Animator()->Controller()->Name(), "Armed");

    // Takes Right over from the first weapon, which is switched off and gives up being the main
    // one.
    combat->EquipWeapon(third, false, "Right");
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(combat->MainWeapon(), second);

    // The second weapon sits in Left, so naming Right removes nothing.
    combat->UnequipWeapon(second, "Right");
    EXPECT_EQ(combat->EquippedWeapons(), (std::vector{second, third}));
    combat->UnequipWeapon(second);
    combat->UnequipWeapon(third);
    EXPECT_FALSE(combat->MainWeapon());
    EXPECT_EQ(Animator()->Controller()->Name(), "Unarmed");
}

TEST_F(Weapons, TheyAreOffExactlyWhileTheHostIsPaused) {
    auto& dummy = AddDummy({0, 0, 2});
    combat->Pause("shop");
    // Equipped during the pause, the weapon must start switched off.
    const auto weapon = Equip();
    EXPECT_EQ(HitsOver(1, dummy), 0u);

    // The weapon works once the holder has been told to play and the "shop" pause is lifted.
    combat->Play();
    combat->Resume("shop");
    EXPECT_GT(HitsOver(1, dummy), 0u);

    combat->Pause("shop");
    // Pausing calms the holder at once, with no step in between.
    EXPECT_FALSE(combat->IsAggressive());
    combat->Resume("shop");
    EXPECT_GT(HitsOver(1, dummy), 0u);
}

TEST_F(Weapons, TheDetectorSearchesACapsuleAndAnnouncesEachChangeOnce) {
    std::string story;
    Detector().OnFoundTarget().Add([&] { story += "found "; });
    Detector().OnLostTarget().Add([&] { story += "lost "; });
    // The detector reaches farther up than sideways: straight above, 16 is within its reach and 18
    // is not, while 16 to the side is lost.
    AddDummy({0, 18, 0});
    const auto above = AddDummy({0, 16, 0}).healthy->Owner();
    app.RunFor(1);
    ASSERT_EQ(Detector().GetSortedDetectedColliders().size(), 1u);
    EXPECT_EQ(Detector().Target()->Owner(), above);

    above->SetPosition({16, 0, 0});
    app.RunFor(1);
    // Each second covers many steps, yet the finding and the loss are told once each.
    EXPECT_EQ(story, "found lost ");
}

TEST_F(Weapons, TheEnemiesBlackboardNamesThePlayer) {
    // The component writes the player into the Target Actor property that the Shared asset
    // declares, so whoever reads that asset finds the holder's PlayableActor.
    app.Spawn("components: [!PavroKit::EnemiesGlobalBlackboard { blackboardReference: Shared }]");
    const auto shared = Engine::Resources::Load<ExternalBlackboard>("Shared");
    EXPECT_EQ(shared->TryGetActorProperty(Engine::StringHash("Target Actor"))->value,
              combat->GetComponent<PlayableActor>());
}

}
