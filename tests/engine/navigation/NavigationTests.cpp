/*
 * Runs agents over a small arena and checks where they end up. Navigation answers queries for the
 * nearest walkable place and for paths, and an agent follows such a path as the app steps. The
 * tests build up from sampling and paths to a lone agent, then crowds, links and a ramp. Positions
 * and distances are worked out from the arena's boxes, so moving a box changes the expected
 * numbers.
 */
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

using namespace Engine;

namespace {

// The agent comes first, so it is enabled before any of the ground. The wall covers x from -1 to 1 and z from -5 to 5.
constexpr const char* arena = R"(
children:
  - { name: Early, position: [-15, 3, -15], components: [!Engine::NavAgent {}] }
  - position: [0, -0.5, 0]
    scale: [40, 1, 40]
    components: [!Engine::BoxCollider {}, !Engine::NavSurface {}]
  - name: Wall
    position: [0, 2, 0]
    scale: [2, 4, 10]
    components: [!Engine::BoxCollider {}, !Engine::NavObstacle {}]
  - components: [!Engine::NavSurface { areas: [Loot] }]
    children: [{ position: [30, 0.5, 0], scale: [10, 1, 10], components: [!Engine::BoxCollider {}] }]
)";

// Starts each test in the Arena scene. Its ground spans -20 to 20 on x and z with its top at y =
// 0. The Loot island spans x from 25 to 35 with its top at y = 1, and nothing joins the two until
// a test adds a link or a ramp.
class NavigationTest : public testing::Test {
protected:
    // The fields are pasted between the component's braces, so they are written as in a scene
    // file. Doubled braces are literal ones to fmt.
    Ref<NavAgent> Agent(Vec3 at, std::string_view fields = "") {
        return app.Spawn<NavAgent>(fmt::format("{{position: [{}, {}, {}], components: [!Engine::NavAgent {{{}}}]}}",
                                               at.x, at.y, at.z, fields));
    }

    // Joins the ground to the island in that direction alone; there is no way back.
    void LinkToIsland() {
        app.Spawn("components: [!Engine::NavLink {start: [19, 0, 0], end: [26, 1, 0], bothWays: false}]");
    }

    static Vec3 PlaceOf(const Ref<NavAgent>& agent) { return agent->Owner()->Position(); }

    // The caller owns the path, so its storage can be reused from frame to frame. When no path is
    // found the agent is not given one.
    static void Chase(const Ref<NavAgent>& agent, Vec3 goal, NavPath& path) {
        if (agent->CalculatePath(goal, path))
            agent->SetPath(path);
    }

    // The order of navigationAreas sets the mask bits: Walkable is 1 and Loot is 2.
    Testing::TestApp app{{.files = {{"project.yaml", "{scenes: [Arena, Empty], navigationAreas: [Walkable, Loot]}"},
                                    {"Arena.scene.yaml", arena},
                                    {"Empty.scene.yaml", "children: []"}}}};
};

}

// The coordinates are variadic because the commas between them would otherwise split them into
// separate macro arguments. A tolerance of 0 asks for the exact place.
#define EXPECT_AT(actual, tolerance, ...) EXPECT_LE(Math::Distance(actual, Vec3(__VA_ARGS__)), tolerance)

TEST_F(NavigationTest, SamplingKeepsToAreasAndDistance) {
    const int loot = Navigation::AreaMask("Loot");
    EXPECT_EQ(loot, 2);
    // An unknown name gives an empty mask, which matches no area.
    EXPECT_EQ(Navigation::AreaMask("Lava"), 0);

    EXPECT_AT(Navigation::SamplePosition({10, 3, 10}, 5, 1).value(), 1e-4f, 10, 0, 10);
    // The ground is 3 below the point, just out of reach of 2.9.
    EXPECT_FALSE(Navigation::SamplePosition({10, 3, 10}, 2.9f, 1));
    EXPECT_FALSE(Navigation::SamplePosition({10, 0, 10}, 5, 0));
    EXPECT_FALSE(Navigation::SamplePosition({10, 0, 0}, 5, loot));
    // The island begins at x = 25, but its walkable part starts about half a unit further in, to
    // leave room for an agent's body.
    EXPECT_AT(Navigation::SamplePosition({10, 0, 0}, 15360, loot).value(), 0.5f, 25.5f, 1, 0);
    // Neither inside the wall nor on top of it.
    EXPECT_GT(std::abs(Navigation::SamplePosition({0, 2.5f, 0}, 5, Navigation::allAreas).value().x), 1.4f);
}

TEST_F(NavigationTest, PathsIncludeTheStartAndFollowTheMarks) {
    NavPath path;
    // This line passes beyond the wall's end at z = 5, so the path is straight and has just its
    // start and its end.
    ASSERT_TRUE(Navigation::CalculatePath({-15, 0, 10}, {15, 0, 12}, path));
    ASSERT_EQ(path.Corners().size(), 2u);
    EXPECT_AT(path.Corners()[0], 1e-4f, -15, 0, 10);

    ASSERT_TRUE(Navigation::CalculatePath({-5, 0, 1}, {5, 0, 1}, path));
    ASSERT_GT(path.Corners().size(), 2u);
    // The first turn lies at the wall's end, 5, plus the margin of about 0.5, on either side.
    EXPECT_NEAR(std::abs(path.Corners()[1].z), 5.5f, 0.7f);

    // The island cannot be reached, so the path leads to the nearest edge of the ground and still
    // counts as found. A goal far from all ground fails instead and empties the path.
    ASSERT_TRUE(Navigation::CalculatePath({5, 0, 0}, {30, 1, 0}, path));
    EXPECT_AT(path.Corners().back(), 0.5f, 19.5f, 0, 0);
    EXPECT_FALSE(Navigation::CalculatePath({5, 0, 0}, {100, 0, 0}, path));
    EXPECT_TRUE(path.Corners().empty());

    // The opening must be there for the very next query, without a step in between.
    Scenes::FindObject("Wall")->SetActive(false);
    ASSERT_TRUE(Navigation::CalculatePath({-5, 0, 1}, {5, 0, 1}, path));
    EXPECT_EQ(path.Corners().size(), 2u);

    Scenes::Load("Empty");
    app.Step();
    EXPECT_FALSE(Navigation::CalculatePath({-5, 0, 1}, {5, 0, 1}, path));
    EXPECT_FALSE(Agent({})->SetDestination({1, 0, 1}));
}

TEST_F(NavigationTest, AgentWalksRoundTheWallAndArrivesExactly) {
    const auto agent = Agent({-5, 0, 1});
    ASSERT_TRUE(agent->SetDestination({5, 0, 1}));
    // The straight way is 10. Round the wall it is about 5.7 to the corner, 3 across and 5.7 back,
    // or 14.4 in all.
    EXPECT_GT(agent->RemainingDistance(), 13);

    EXPECT_TRUE(app.RunUntil(
        [&] {
            // Tested inside the predicate, so the whole walk is watched and not just its end. The
            // limits are the wall's 1 and 5, widened by 0.2.
            EXPECT_FALSE(std::abs(PlaceOf(agent).x) < 1.2f && std::abs(PlaceOf(agent).z) < 5.2f);
            return agent->RemainingDistance() == 0;
        },
        6.5f));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_AT(PlaceOf(agent), 1e-4f, 5, 0, 1);
    EXPECT_EQ(agent->Velocity(), Vec3());
}

TEST_F(NavigationTest, AgentStopsAtItsStoppingDistanceFacingItsWay) {
    const auto agent = Agent({5, 0, 10}, "stoppingDistance: 2");
    agent->SetDestination({15, 0, 10});
    app.RunFor(5);
    // The agent must stop within its distance of 2, but not much short of that.
    EXPECT_LE(agent->RemainingDistance(), 2);
    EXPECT_GT(agent->RemainingDistance(), 1.8f);
    EXPECT_AT(agent->Owner()->Forward(), 0.01f, 1, 0, 0);
}

TEST_F(NavigationTest, SettingAPathEveryFrameKeepsSpeedAndAllocatesNothing) {
    const auto agent = Agent({-15, 0, 0});
    NavPath path;
    const auto chase = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // The goal sways with time, so the path really changes from frame to frame.
            Chase(agent, {10, 0, std::sin(Time::Now())}, path);
            app.Step();
        }
    };
    // Brings the agent to full speed and lets the buffers grow before allocations are counted.
    chase(40);
    EXPECT_NEAR(Math::Length(agent->Velocity()), 3.5f, 0.01f);

    const Testing::AllocationCounter allocations;
    chase(500);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(PlaceOf(agent).x, 9);
}

TEST_F(NavigationTest, AgentSnapsAdoptsWarpsAndSleeps) {
    const auto agent = Scenes::FindObject("Early")->GetComponent<NavAgent>();
    // Early was enabled before any ground existed and hung at y = 3, so it must have been set down
    // once the ground was there.
    EXPECT_AT(PlaceOf(agent), 1e-4f, -15, 0, -15);

    agent->SetDestination({15, 0, 15});
    // Moving the object from outside is taken over at the next step, and the agent is put back on
    // the ground.
    agent->Owner()->SetPosition({10, 1, 15});
    app.Step();
    EXPECT_AT(PlaceOf(agent), 0.01f, 10, 0, 15);
    app.Step(10);
    EXPECT_TRUE(agent->Warp({15, 0, 5}));
    EXPECT_EQ(agent->Velocity(), Vec3());
    // Warp stops the agent but keeps its goal: from z = 5 to z = 15 there are 10 units left.
    EXPECT_NEAR(agent->RemainingDistance(), 10, 1e-3f);

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->SetDestination({}));
    EXPECT_FALSE(agent->Warp({}));
    // While disabled, the agent leaves its object alone, even in the air. Enabling it sets it down
    // at once, without a step.
    agent->Owner()->SetPosition({8, 2, 8});
    app.Step(5);
    EXPECT_AT(PlaceOf(agent), 0, 8, 2, 8);
    agent->SetEnabled(true);
    EXPECT_AT(PlaceOf(agent), 1e-4f, 8, 0, 8);
}

TEST_F(NavigationTest, AgentsPassHeadOnAndPartWhenStacked) {
    const auto east = Agent({-5, 0, 10});
    const auto west = Agent({5, 0, 10});
    east->SetDestination({5, 0, 10});
    west->SetDestination({-5, 0, 10});
    // Two agents on the same spot have no direction between them to be pushed along, so parting
    // them needs a case of its own.
    const auto under = Agent({10, 0, -10});
    const auto over = Agent({10, 0, -10});

    EXPECT_TRUE(app.RunUntil([&] { return !east->HasPath() && !west->HasPath(); }, 6));
    EXPECT_GT(Math::Distance(PlaceOf(under), PlaceOf(over)), 0.95f);
}

TEST_F(NavigationTest, AHordeGathersWithoutSqueezingTogether) {
    std::vector<Ref<NavAgent>> horde;
    for (int i = 0; i < 120; ++i) {
        const int row = i / 10;
        // Ten agents to a row, 1.5 apart, from x = -18 to -4.5. All of them start on the far side
        // of the wall and more than 14 from the goal, so the last check cannot hold from the
        // start.
        horde.push_back(Agent({-18 + i % 10 * 1.5f, 0, -9 + row * 1.5f}));
        // Gaps in the crowd's slots must survive its growing.
        if (i % 7 == 6)
            horde[i - 3]->SetEnabled(false);
    }
    for (const Ref<NavAgent>& agent : horde)
        agent->SetEnabled(true);

    std::vector<NavPath> paths(horde.size());
    const Vec3 goal(10, 0, 0);
    // About 17 seconds in steps of a thirtieth, with a new path for every agent in each frame.
    for (int frame = 0; frame < 500; ++frame) {
        for (size_t i = 0; i < horde.size(); ++i)
            Chase(horde[i], goal, paths[i]);
        app.Step(1, 1.f / 30);
    }

    float closest = Math::Infinity;
    float farthest = 0;
    for (size_t i = 0; i < horde.size(); ++i) {
        farthest = std::max(farthest, Math::Distance(PlaceOf(horde[i]), goal));
        // Stopping at i compares each pair once and never an agent with itself.
        for (size_t j = 0; j < i; ++j)
            closest = std::min(closest, Math::Distance(PlaceOf(horde[i]), PlaceOf(horde[j])));
    }
    EXPECT_GT(closest, 0.75f);
    EXPECT_LT(farthest, 14);
}

TEST_F(NavigationTest, AgentCrossesALinkByItselfAndOnlyTheWayItRuns) {
    const auto agent = Agent({12, 0, 3});
    LinkToIsland();
    agent->SetDestination({30, 1, 2});
    ASSERT_TRUE(app.RunUntil([&] { return agent->IsOnOffMeshLink(); }));
    // The link's own length counts: about 7.1 across and 4.5 on from its end make 11.5.
    EXPECT_GT(agent->RemainingDistance(), 11);
    ASSERT_TRUE(app.RunUntil([&] { return !agent->HasPath(); }));
    EXPECT_AT(PlaceOf(agent), 1e-3f, 30, 1, 2);

    agent->SetDestination({12, 0, 3});
    ASSERT_TRUE(app.RunUntil([&] { return !agent->HasPath(); }));
    // The link does not run this way, so the path back ends at the edge of the island.
    EXPECT_GT(PlaceOf(agent).x, 25);
}

TEST_F(NavigationTest, ALinkCanBeCrossedByHand) {
    LinkToIsland();
    const auto agent = Agent({15, 0, 0});
    agent->SetDestination({30, 1, 0});
    ASSERT_TRUE(app.RunUntil([&] { return agent->IsOnOffMeshLink(); }));
    EXPECT_AT(agent->CurrentOffMeshLink()->end, 0.01f, 26, 1, 0);

    // During the crossing the object may be placed anywhere; the next step must not move it, not
    // even down to the ground.
    agent->Owner()->SetPosition({22, 5, 0});
    app.Step();
    EXPECT_AT(PlaceOf(agent), 0, 22, 5, 0);
    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->IsOnOffMeshLink());
    // Completing the link puts the agent at its end, x = 26, with 4 units left to the goal at 30.
    EXPECT_NEAR(agent->RemainingDistance(), 4, 0.01f);
}

TEST_F(NavigationTest, AgentKeepsItsFeetOnARamp) {
    // The slab rises from the ground at about x = 19 to the island at x = 25. Its area name is
    // unknown, which is reported once but does not keep the agent from walking on it.
    app.Spawn("{position: [22, 0.4, 0], rotation: [0, 0, 9.5], scale: [6.2, 0.2, 4], components: "
              "[!Engine::BoxCollider {}, !Engine::NavSurface {areas: [Lava]}]}");
    const auto agent = Agent({15, 0, 0});
    EXPECT_EQ(app.TakeErrors("no navigation area \"Lava\""), 1);

    agent->SetDestination({30, 1, 0});
    ASSERT_TRUE(app.RunUntil([&] { return PlaceOf(agent).x > 22; }));
    // In the middle of the ramp the surface is at 0.4 plus half the slab's thickness, 0.5.
    EXPECT_NEAR(PlaceOf(agent).y, 0.5f, 0.15f);
    ASSERT_TRUE(app.RunUntil([&] { return !agent->HasPath(); }));
    EXPECT_AT(PlaceOf(agent), 0.05f, 30, 1, 0);
}
