/*
 * Fires each kind of projectile at dummies with real colliders and checks whom it hits, for how
 * much, and when it goes away. The helpers build projectiles from YAML text, launch them from the
 * origin along Forward with 100 damage, and attach extensions once they are in flight. A shot
 * first turns inactive on arrival and despawns after a delay; without a pool, the despawn destroys
 * it unless the test has switched that off. Tests that launch the same shot again depend on that
 * switch or act before the delay is over.
 */
#include "combat/indicators/AttackIndicatorShapes.h"
#include "combat/projectiles/ObliqueProjectiles.h"
#include "combat/projectiles/ProjectileExtensions.h"
#include "combat/projectiles/ShootingRange.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/graphics/Light.h"
#include "kit/AllocationCounter.h"

namespace {

using namespace PavroKit;
using namespace PavroKit::Weaponry;

/// Holds an extension, so that a test can write it as content.
class ExtensionHolder final : public Component {
    ENGINE_TYPE(ExtensionHolder, Component);

public:
    std::shared_ptr<ProjectileExtension> extension;
};

// Describing the field is what lets the YAML text in Extend fill it.
ENGINE_DESCRIBE(ExtensionHolder) {
    ENGINE_FIELD(extension);
}

class Projectiles : public Testing::ShootingRange {
protected:
    template <class T = Projectile>
    Ref<T> Make(std::string_view component, std::string_view children = {}) {
        // Both texts land inside YAML lists, so `component` may hold several components separated
        // by commas.
        return app.Spawn<T>(fmt::format("{{ components: [{}], children: [{}] }}", component, children));
    }

    static void Shoot(const Ref<Projectile>& projectile, Ref<Healthies::Healthy> target = nullptr) {
        // Only kinds that follow a target need one; a straight shot simply flies along Forward.
        projectile->Initialize({100, nullptr, true}, Math::Zero, Math::Forward, std::move(target));
    }

    void Extend(const Ref<Projectile>& projectile, std::string_view extension) {
        // The holder exists only to have the extension built from text; Bind then attaches it to
        // the projectile.
        Make<ExtensionHolder>(fmt::format("!ExtensionHolder {{ extension: {} }}", extension))
            ->extension->Bind(projectile);
    }

    /// A group of that kind with three straight children.
    Ref<Projectile> MakeGroup(std::string_view kind) {
        // The children are formatted first and passed in as an argument, so their braces are not
        // read as placeholders by the format call in Make. A child that hits nothing despawns
        // after one second.
        return Make(fmt::format(R"(!PavroKit::Weaponry::{} {{ projectiles: ["@A", "@B", "@C"] }})", kind),
                    fmt::format("{{ name: A, components: [{0}] }}, {{ name: B, components: [{0}] }}, "
                                "{{ name: C, components: [{0}] }}",
                                Straight("despawnAfterFlyingDelay: 1")));
    }

    static std::size_t VisibleEffects() { return Engine::Scenes::FindAll<Engine::ParticleEffect>().size(); }

    const std::string homing = "!PavroKit::Weaponry::DirectedProjectile {}";
    const std::string lobbed = "!PavroKit::Weaponry::ObliqueProjectile { damageableLayers: Enemy }";
    const std::string lobbedOnto = "!PavroKit::Weaponry::DirectedObliqueProjectile {}";
    // A constant factor of 1 keeps the full damage at each hit.
    const std::string piercing = "!ProjectilePenetrativeExtension { damageFactorFormula: 1 }";
};

TEST_F(Projectiles, StraightOneHitsOnlyTheFirstThingOnItsWayAtAnySpeed) {
    auto& near = AddDummy({0, 0, 5});
    auto& far = AddDummy({0, 0, 8});
    // At speed 3000 the shot covers the 8 units to the far dummy in under 3 milliseconds, so it
    // can pass both within one frame. The hit test has to cover the whole way and still pick the
    // nearer one.
    for (const char* speed : {"speed: 10", "speed: 3000"}) {
        const auto shot = Make(Straight(fmt::format(R"({}, activeSceneObjects: ["@Mesh"])", speed)), "{ name: Mesh }");
        Shoot(shot);
        ASSERT_TRUE(app.RunUntil([&] { return !shot->IsActive(); }));
        // The mesh goes off at the impact, while the projectile itself lives on until its despawn
        // 0.2 seconds later.
        EXPECT_FALSE(shot->Owner()->Child(0)->IsActiveSelf());
        app.RunFor(0.3f);
        EXPECT_FALSE(shot) << "without a pool it is destroyed";
    }
    EXPECT_EQ(near.Damages(), (Damages{100, 100}));
    EXPECT_TRUE(far.hits.empty());
}

TEST_F(Projectiles, StraightOneHitsAnEnemyThatItStartsInside) {
    // The shot starts at the centre of the collider, so it never enters it from outside.
    auto& dummy = AddDummy({0, 0, 0});
    Shoot(Make(Straight()));
    app.RunFor(0.2f);
    EXPECT_EQ(dummy.Damages(), Damages{100});
}

TEST_F(Projectiles, AWallStopsItAndKeepsItsEffectsUntilItDespawns) {
    auto& dummy = AddDummy({0, 0, 5});
    AddWall(3);
    const auto shot = Make(Straight("impactVFX: Spark, impactDecalPS: Scorch, alignImpactWithHitNormal: true"));
    Shoot(shot);
    ASSERT_TRUE(app.RunUntil([&] { return !shot->IsActive(); }));

    ASSERT_EQ(VisibleEffects(), 2u);
    for (const auto& effect : Engine::Scenes::FindAll<Engine::ParticleEffect>()) {
        // The wall is 0.1 thick and centred at 3, so its near face lies at 3 - 0.05 = 2.95. The
        // effects face back along the normal, towards the shooter.
        EXPECT_NEAR(effect->Owner()->Position().z, 2.95f, 0.02f);
        EXPECT_NEAR(effect->Owner()->Forward().z, -1, 0.01f);
    }
    app.RunFor(0.3f);
    EXPECT_EQ(VisibleEffects(), 0u);
    EXPECT_TRUE(dummy.hits.empty());
}

TEST_F(Projectiles, HomingKindsFollowAMovingTargetAndBurstWhenItIsGone) {
    for (const std::string& kind : {homing, lobbedOnto}) {
        auto& dummy = AddDummy({0, 0, 9});
        const auto shot = Make(kind);
        Shoot(shot, dummy.healthy);
        app.Step(5);
        // The target moves while the shot is under way, so aiming only at the launch would miss
        // it.
        dummy.healthy->Owner()->SetPosition({6, 0, 6});
        ASSERT_TRUE(app.RunUntil([&] { return !shot->IsActive(); }));
        EXPECT_LT(Math::Distance(shot->Owner()->Position(), Vec3(6, 0, 6)), 0.1f);

        // The same shot flies again before its despawn destroys it. This time the target vanishes,
        // so the shot must end without a second hit; the dummy's record of hits outlives its
        // actor.
        Shoot(shot, dummy.healthy);
        Engine::Destroy(dummy.healthy->Owner());
        app.Step(2);
        EXPECT_FALSE(shot->IsActive());
        EXPECT_EQ(dummy.Damages(), Damages{100});
    }
}

TEST_F(Projectiles, AssignedPropertiesTiltALobForOneFlight) {
    auto& dummy = AddDummy({0, 0, 10});
    const auto shot = Make<DirectedObliqueProjectile>(lobbedOnto);
    shot->SetDisposeOnDespawnWithoutPoolState(false);
    // Halfway, after 30 steps, the tilt of 90 degrees has turned the arc's height into an offset
    // of 2 to the left.
    shot->SetProperties(1, 4, 90, 0.5f);
    Shoot(shot, dummy.healthy);
    app.Step(30);
    EXPECT_LT(Math::Distance(shot->Owner()->Position(), Vec3(-2, 0, 5)), 0.01f);

    shot->Despawn();
    Shoot(shot, dummy.healthy);
    // The second flight is back on the component's own values: halfway after 15 steps, and 3 units
    // high without a tilt.
    app.Step(15);
    EXPECT_LT(Math::Distance(shot->Owner()->Position(), Vec3(0, 3, 5)), 0.01f);
}

TEST_F(Projectiles, ALobIsTelegraphedAndDamagesItsLandingArea) {
    app.Spawn("components: [!PavroKit::AttackIndicatorsHandler { attackIndicatorTemplates: [Circle] }]");
    // A collider without health on the Enemy layer, right at the landing point, which the area
    // damage must cope with.
    app.Spawn("{ layer: Enemy, position: [0, 0, 10], components: [!Engine::SphereCollider {}] }");
    auto& inside = AddDummy({1, 0, 10});
    auto& outside = AddDummy({4, 0, 10});
    const auto shot = Make<ObliqueProjectile>(lobbed);
    shot->SetProperties({0, 0, 10}, 1, 4, 2, true);
    Shoot(shot);

    app.Step(30);
    EXPECT_LT(Math::Distance(shot->Owner()->Position(), Vec3(0, 2, 5)), 0.01f);
    EXPECT_EQ(Engine::Scenes::Find<CircleAttackIndicator>()->Owner()->Position(), Vec3(0, 0, 10));

    // By now the lob has landed and the indicator has faded out. The dummy one unit from the
    // landing point is hit, the one four units away is not.
    app.RunFor(1);
    EXPECT_EQ(inside.Damages(), Damages{100});
    EXPECT_TRUE(outside.hits.empty());
    EXPECT_FALSE(Engine::Scenes::Find<CircleAttackIndicator>());
}

TEST_F(Projectiles, AnArcFansOutAndDespawnsWithItsLastChild) {
    // Both stand 6 units away and 15 degrees to either side, where the outer children fly. The
    // middle one passes between them and lasts its full second, which keeps the group active at
    // 0.9 but not at 1.1 seconds.
    auto& left = AddDummy(Math::AngleAxis(-15, Math::Up) * Vec3(0, 0, 6));
    auto& right = AddDummy(Math::AngleAxis(15, Math::Up) * Vec3(0, 0, 6));
    const auto group = MakeGroup("ProjectilesArc");
    group->SetDisposeOnDespawnWithoutPoolState(false);
    // The second round shows that the group and its children can be launched again after a
    // despawn.
    for (int round = 0; round < 2; ++round) {
        Shoot(group);
        app.RunFor(0.9f);
        EXPECT_TRUE(group->IsActive()) << "the middle one still flies";
        app.RunFor(0.2f);
        EXPECT_FALSE(group->IsActive());
    }
    EXPECT_EQ(left.Damages(), (Damages{100, 100}));
    EXPECT_EQ(right.Damages(), (Damages{100, 100}));
}

TEST_F(Projectiles, ABarrageFiresOneAfterAnotherInRealTime) {
    auto& dummy = AddDummy({0, 0, 5});
    const auto group = MakeGroup("BarrageProjectiles");
    // With the game time frozen the shots cannot move, yet the second is launched within 0.15
    // seconds, so the interval must run on real time.
    Time::SetScale(0);
    Shoot(group);
    app.RunFor(0.15f);
    EXPECT_TRUE(group->Owner()->Child(1)->IsActiveSelf());
    EXPECT_FALSE(group->Owner()->Child(2)->IsActiveSelf());

    Time::SetScale(1);
    app.RunFor(0.6f);
    EXPECT_EQ(dummy.hits.size(), 3u);
    EXPECT_FALSE(group);
}

TEST_F(Projectiles, AShotgunScattersWithinItsAngles) {
    // A child that strays by 21.3 degrees passes about 1.2 * sin(21.3) = 0.44 from the dummy's
    // centre, so at this short range all three still hit.
    auto& dummy = AddDummy({0, 0, 1.2f});
    const auto group = MakeGroup("ShotgunProjectile");
    Shoot(group);
    for (const auto& child : group->Owner()->Children()) {
        EXPECT_GT(Math::Angle(child->Forward(), Math::Forward), 0);
        EXPECT_LT(Math::Angle(child->Forward(), Math::Forward), 21.3f);
    }
    app.RunFor(0.1f);
    EXPECT_EQ(dummy.hits.size(), 3u);
}

TEST_F(Projectiles, ModulesSpreadTheDamageAndFlashALight) {
    auto& struck = AddDummy({0, 0, 5});
    auto& neighbour = AddDummy({1.5f, 0, 5});
    auto& bystander = AddDummy({5, 0, 5});
    // The light is appended behind the projectile's closing brace and so becomes a second
    // component of the same object, which is where the module's "@" finds it.
    const auto shot = Make(Straight(R"(modules: [
        !PavroKit::Weaponry::AOEDamageModule { hittableLayers: Enemy },
        !PavroKit::Weaponry::LightOnImpactProjectileModule { light: "@", fade: true, fadeDuration: 1 }])") +
                           ", !Engine::Light { enabled: false, intensity: 2 }");
    const auto light = shot->GetComponent<Engine::Light>();
    shot->SetDisposeOnDespawnWithoutPoolState(false);
    Shoot(shot);
    ASSERT_TRUE(app.RunUntil([&] { return light->IsEnabled(); }));
    // The struck dummy must not be hit again by the area damage, so it has one entry like its
    // neighbour.
    EXPECT_EQ(struck.Damages(), Damages{100});
    EXPECT_EQ(neighbour.Damages(), Damages{100});
    EXPECT_TRUE(bystander.hits.empty());

    // The fade would take 1 second but the despawn comes after 0.2, so the light goes off partway.
    // The next launch must restore the intensity of 2.
    app.RunFor(0.3f);
    EXPECT_LT(light->Intensity(), 2);
    EXPECT_FALSE(light->IsEnabled()) << "the despawn cuts the fade short";
    Shoot(shot);
    EXPECT_EQ(light->Intensity(), 2);
}

TEST_F(Projectiles, ARicochetVisitsEachNeighbourOnceWithFallingDamage) {
    for (int i = 0; i < 7; ++i)
        AddDummy({3 * i, 0, 5});
    // Each jump keeps 0.8 of the damage: 100, 80, 64, 51.2, 40.96 and 32.77, with the hits
    // carrying whole numbers. The jumps end after the sixth dummy.
    const std::vector<Damages> expected{{100}, {80}, {64}, {51}, {41}, {33}, {}};

    for (const std::string& kind : {homing, Straight()}) {
        const auto shot = Make(kind);
        Shoot(shot, dummies[0].healthy);
        Extend(shot, "!PavroKit::Weaponry::ProjectileRicochetExtension { detectionLayers: Enemy }");
        ASSERT_TRUE(app.RunUntil([&] { return !shot; }));

        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(dummies[i].Damages(), expected[i]) << kind << " at " << i;
            dummies[i].hits.clear();
        }
    }
}

TEST_F(Projectiles, PenetrationFollowsItsCountAndItsFormula) {
    for (int i = 1; i <= 5; ++i)
        AddDummy({0, 0, 3 * i});

    // With a factor of 1, the default count allows three hits. A factor of 2 does not raise the
    // damage above 100. The linear formula gives the factors 1, 0.5 and 0; the hit at 0 still
    // deals 15 and ends the flight although the count of -1 sets no limit. Without fields, that
    // already happens at the first dummy.
    const std::pair<std::string_view, Damages> cases[] = {
        {"damageFactorFormula: 1", {100, 100, 100}},
        {"", {15}},
        {"penetrationsCount: -1, damageFactorFormula: 2", {100, 100, 100, 100, 100}},
        {"penetrationsCount: -1, damageFactorFormula: !PavroKit::LinearFormula { a: 1, b: -0.5 }", {100, 50, 15}},
    };
    for (const auto& [fields, expected] : cases) {
        const auto shot = Make(Straight("impactVFX: Spark"));
        Shoot(shot);
        Extend(shot, fmt::format("!ProjectilePenetrativeExtension {{ {} }}", fields));
        ASSERT_TRUE(app.RunUntil([&] { return !shot; }));

        Damages dealt;
        // The dummies stand in the order of the flight, so reading them in turn gives the hits in
        // sequence. The exchange empties each record for the next case.
        for (auto& dummy : dummies)
            for (const auto& hit : std::exchange(dummy.hits, {}))
                dealt.push_back(Math::Round(hit.damage));
        EXPECT_EQ(dealt, expected) << fields;
        EXPECT_EQ(VisibleEffects(), 0u) << "the effect of every impact is returned";
    }
}

TEST_F(Projectiles, APenetratingShotThatHasArrivedHitsOnceAndDespawns) {
    auto& dummy = AddDummy({0, 0, 5});
    for (const std::string& kind : {homing, lobbed, lobbedOnto}) {
        const auto shot = Make(kind);
        // The cast gives null for the homing kind. A plain lob has to be told where to land, as it
        // does not follow the target.
        if (const auto lob = shot.As<ObliqueProjectile>())
            lob->SetProperties({0, 0, 5}, 0.5f, 2, 1, false);
        Shoot(shot, dummy.healthy);
        Extend(shot, piercing);
        EXPECT_TRUE(app.RunUntil([&] { return !shot; })) << kind;
        EXPECT_EQ(std::exchange(dummy.hits, {}).size(), 1u) << kind;
    }
}

TEST_F(Projectiles, AWarmFlightOfAnyKindAllocatesNothing) {
    app.Spawn("components: [!PavroKit::AttackIndicatorsHandler { attackIndicatorTemplates: [Circle] }]");
    // The large health keeps the dummy alive through the flights of all five kinds.
    auto& dummy = AddDummy({0, 0, 5}, 1e6f);

    const Ref<Projectile> kinds[] = {Make(Straight("impactVFX: Spark")), Make(homing), Make(lobbed), Make(lobbedOnto),
                                     MakeGroup("BarrageProjectiles")};
    for (const auto& kind : kinds) {
        ProjectilePool pool;
        StockProjectilePool(pool, kind, nullptr);
        const auto fly = [&] {
            const auto shot = pool.RequestUnit();
            if (const auto oblique = shot.As<ObliqueProjectile>())
                oblique->SetProperties({0, 0, 5}, 0.5f, 2, 1, true);
            // Handing over the pool makes the despawn return the shot instead of destroying it;
            // 240 steps leave time for that.
            shot->Initialize({1, nullptr, true}, Math::Zero, Math::Forward, dummy.healthy, &pool);
            app.Step(240);
        };
        // Two flights fill the pools and caches, so that the measured third one can do without new
        // memory.
        fly();
        fly();
        // Clearing keeps the capacity that AddDummy reserved, so recording the hits does not
        // allocate during the count.
        dummy.hits.clear();

        const Testing::AllocationCounter allocations;
        fly();
        // The sanitizer build recycles no memory.
        if (!__has_feature(address_sanitizer))
            EXPECT_EQ(allocations.Count(), 0u) << kind->GetType().Name();
        // Guards against a flight that allocates nothing only because it hits nothing.
        EXPECT_FALSE(dummy.hits.empty());
        EXPECT_TRUE(pool.GetAllTakenUnits().empty());
    }
}

}
