/*
 * Exercises object pools from start to end: growing to a limit, taking and returning units,
 * misuse, and the registry that shares pools under number ids. SpawnPool builds a pool from a line
 * of YAML and hands back the one inside a cloned owner, while another test makes a pool of plain
 * pointers in code. A pool needs Initialize before it gives out units, and an app step has to pass
 * before a destroyed object counts as gone.
 */
#include "core/pools/PavroPooler.h"
#include "core/routines/EmptyComponent.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

namespace PoolFixtures {

using namespace PavroKit;
using Testing::TestApp;

// Carries a described pool, so that YAML can fill it and cloning the owner has to carry it over.
struct PoolOwner : Component {
    ENGINE_TYPE(PoolOwner, Component);

    DynamicPool<EmptyComponent> units;
};
ENGINE_DESCRIBE(PoolOwner) {
    ENGINE_FIELD(units);
}

/// The pool of a cloned owner, so that cloning is tested too.
DynamicPool<EmptyComponent>& SpawnPool(TestApp& app, std::string_view pool) {
    // The doubled braces are how fmt writes single ones; only the lone pair after units takes the
    // pool text.
    const auto owner = app.Spawn<PoolOwner>(fmt::format(R"(
components: [!PoolFixtures::PoolOwner {{ units: {} }}]
children: [{{ name: Unit, components: [!PavroKit::EmptyComponent {{}}] }}]
)",
                                                        pool));
    // The reference points into the clone, so it holds only while that clone lives.
    return Engine::Clone(owner)->units;
}

TEST(DynamicPool, GrowsToItsLimitAndReusesUnitsInTheOrderOfTheirReturn) {
    TestApp app;
    auto& pool = SpawnPool(app, R"({ pool: ["@Unit"], poolHolder: "@", sizeLimit: 3 })");
    int made = 0;
    pool.OnNewUnitCreated.Add([&] { ++made; });
    pool.Initialize();
    EXPECT_FALSE(pool.GetUnitInstance()->Owner()->IsActiveSelf());

    const auto first = pool.RequestUnit(nullptr, true, true);
    EXPECT_TRUE(first->IsActiveAndEnabled());
    EXPECT_FALSE(first->Owner()->Parent());
    // One of three units is out, so a request for five yields the two that can still be made.
    const auto others = pool.RequestUnits(5);
    ASSERT_EQ(others.size(), 2u);
    // Only growth counts as made: the listed unit was there from the start, and 1 + 2 reaches the
    // limit.
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(pool.RequestUnit());

    EXPECT_TRUE(pool.ReleaseUnit(others[1]));
    EXPECT_TRUE(pool.ReleaseUnit(first));
    EXPECT_FALSE(pool.ReleaseUnit(first));
    EXPECT_EQ(first->Owner()->Parent(), pool.Holder());
    EXPECT_FALSE(first->Owner()->IsActiveSelf());
    // Two units are free and the third can't be made. Here the answer is empty, not partial, and
    // both free units stay in the pool for the next request.
    EXPECT_TRUE(pool.RequestUnits(3).empty());
    EXPECT_EQ(pool.RequestUnits(2), (std::vector{others[1], first}));

    pool.ReleaseUnits(pool.GetAllTakenUnits());
    EXPECT_EQ(pool.GetAllRemainingUnits().size(), 3u);

    // Counting starts after the pool has reached its full size, so it covers one request and
    // return, not growth.
    const Testing::AllocationCounter allocations;
    pool.ReleaseUnit(pool.RequestUnit());
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(DynamicPool, SurvivesMisuseAndDestroyedUnits) {
    TestApp app;
    auto& pool = SpawnPool(app, R"(["@Unit"])");
    EXPECT_FALSE(pool.RequestUnit());
    EXPECT_TRUE(pool.RequestUnits(2).empty());
    EXPECT_EQ(app.TakeErrors("Th pool isn't initialized"), 2);

    pool.Initialize();
    Engine::Destroy(pool.GetUnitInstance()->Owner());
    app.Step();
    const auto spared = pool.RequestUnit();
    EXPECT_EQ(app.TakeErrors("let Velmo know"), 1);

    // Both handles are kept across the shutdown: the unit handed out lives on, while the sample is
    // destroyed.
    const auto sample = pool.GetSampleUnit();
    pool.Uninitialize(true);
    app.Step();
    EXPECT_TRUE(spared);
    EXPECT_FALSE(sample);
}

TEST(DynamicPool, GrowsPlainObjectsFresh) {
    TestApp app;
    DynamicPool<std::shared_ptr<int>> pool;
    pool.AddUnit(std::make_shared<int>(7));
    pool.Initialize();
    EXPECT_EQ(*pool.RequestUnit(), 7);
    // The only listed unit is out, so this one is made anew, as 0 and not as a copy of the 7.
    const auto grown = pool.RequestUnit();
    EXPECT_EQ(*grown, 0);
    EXPECT_TRUE(pool.ReleaseUnit(grown));
}

TEST(PavroPooler, SharesAPoolByIdUntilASceneUnloads) {
    TestApp app({.files = {{"Next.scene.yaml", "children: []"}, {"Spark.template.yaml", "active: false"}},
                 .hooks = {&PavroPooler::Initialize}});
    const auto spark = Engine::Resources::Load<SceneObject>("Spark");
    const auto pool = PavroPooler::CreateOrGetPool<SceneObject>(1, spark);
    EXPECT_TRUE(spark->IsActiveSelf());
    // Id 1 is already taken, so the missing sample doesn't matter and the same pool comes back.
    EXPECT_EQ(PavroPooler::CreateOrGetPool<SceneObject>(1, nullptr), pool);
    EXPECT_FALSE(PavroPooler::GetPool<EmptyComponent>(1));

    const auto taken = PavroPooler::CreateOrGetPool<SceneObject>(2, spark)->RequestUnit();
    PavroPooler::DestroyPool(2);
    app.Step();
    // Unlike Uninitialize(true) above, destroying a pool by id takes the units in use with it.
    EXPECT_TRUE(taken.IsDestroyed());

    Engine::Scenes::Load("Next");
    app.Step();
    EXPECT_FALSE(PavroPooler::GetPool<SceneObject>(1));
}

}
