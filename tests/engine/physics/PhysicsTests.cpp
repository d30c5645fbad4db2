/*
 * Tests physics queries, triggers and moving bodies against shapes simple enough to work out by
 * hand. The fixture spawns spheres and a walking capsule; queries are asked directly, while
 * triggers and bodies need the app to step. Layers from the project file decide which shapes a
 * query finds and which ones collide. Some tests also count allocations, after a first round where
 * storage has to grow.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

using namespace Engine;

namespace PhysicsTesting {

// Notes the arrivals in the order they are reported. Its hook runs in the middle of that
// reporting, so a test can change the scene there.
class Doorman final : public Component, public ITriggerListener {
    ENGINE_TYPE(Doorman, Component);

public:
    void OnTriggerEntered(const Ref<Collider>& other) override {
        seen.push_back(other->Name());
        // Calling an empty std::function would throw.
        if (onEntered)
            onEntered();
    }

    std::vector<std::string> seen;
    std::function<void()> onEntered;
};

ENGINE_DESCRIBE(Doorman) {}

}

namespace {

using Names = std::vector<std::string>;
using PhysicsTesting::Doorman;

// Layer 1 is Enemy, by its place in the fixture's project file.
constexpr LayerMask enemies = LayerMask::Of(1);

class PhysicsTest : public testing::Test {
protected:
    // Spheres have a radius of 0.5, which the distances in the tests rely on.
    Ref<SceneObject> Ball(std::string_view name, Vec3 at, std::string_view layer = "Enemy", bool trigger = false) {
        return app.Spawn(fmt::format("{{name: {}, layer: {}, position: [{}, {}, {}], components: "
                                     "[!Engine::SphereCollider {{isTrigger: {}}}]}}",
                                     name, layer, at.x, at.y, at.z, trigger));
    }

    // Also lays the ground, with its top at y = 0. The capsule sits one unit above the body, so
    // the body's position is at its feet.
    Ref<RigidBody> Walker(std::string_view fields = "", std::string_view layer = "Default") {
        app.Spawn("{position: [0, -0.5, 0], scale: [60, 1, 60], components: [!Engine::BoxCollider {}]}");
        return app.Spawn<RigidBody>(
            fmt::format("{{layer: {}, components: [!Engine::RigidBody {{{}}}], children: "
                        "[{{position: [0, 1, 0], components: [!Engine::CapsuleCollider {{}}]}}]}}",
                        layer, fields));
    }

    /// Holds the level part of the velocity, as a motor does.
    void Push(const Ref<RigidBody>& body, Vec3 velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            // The vertical speed is passed through so that gravity goes on working. The level part
            // is set anew before each step, as contacts may have changed it.
            body->SetVelocity({velocity.x, body->Velocity().y, velocity.z});
            app.Step(1, Time::physicsStep);
        }
    }

    // The room caps how many colliders can be returned; the count that comes back trims the list
    // to those found.
    static Names Around(Vec3 center, float radius, size_t room = 8, TriggerRule triggers = TriggerRule::UseGlobal) {
        std::vector<Ref<Collider>> found(room);
        found.resize(Physics::OverlapSphere(center, radius, found, enemies, triggers));
        Names names;
        for (const Ref<Collider>& collider : found)
            names.push_back(collider->Name());
        return names;
    }

    Testing::TestApp app{
        {.files = {{"project.yaml", "{layers: [Default, Enemy, Ghost], ignoredCollisions: [[Enemy, Ghost]]}"}}}};
};

}

TEST_F(PhysicsTest, QueriesSeeEveryChangeAtOnce) {
    const auto parent = SceneObject::Create("Parent");
    const auto ball = Ball("A", {});
    ball->SetParent(parent);
    // No test step comes between a change and its query, here and below: the query itself must see
    // the new state.
    EXPECT_EQ(Around({}, 1), Names{"A"});

    for (const float x : {10.f, 20.f}) {
        parent->SetPosition({x, 0, 0});
        EXPECT_EQ(Around({x - 10, 0, 0}, 1), Names{});
        EXPECT_EQ(Around({x, 0, 0}, 1), Names{"A"});
    }
    // The parent is at x = 20, so a scale of 40 gives the ball a radius of 20 and its surface just
    // reaches the origin.
    parent->SetLocalScale(Vec3(40));
    EXPECT_EQ(Around({}, 1), Names{"A"});

    ball->SetLayer(0);
    EXPECT_EQ(Around({}, 1), Names{});
    ball->SetLayer(1);
    EXPECT_EQ(Around({}, 1), Names{"A"});
    parent->SetActive(false);
    EXPECT_EQ(Around({}, 1), Names{});
    parent->SetActive(true);
    ball->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Around({}, 1), Names{});
}

TEST_F(PhysicsTest, OverlapsAnswerNearestFirstAndFollowTheTriggerRule) {
    Ball("Far", {3, 0, 0});
    Ball("TieA", {0, 0, 2});
    Ball("TieB", {-2, 0, 0});
    Ball("Trigger", {1, 0, 0}, "Enemy", true);
    Ball("Masked", {}, "Default");
    // A position that is not a number must neither be found nor upset the order of the others.
    Ball("Lost", {})->SetPosition(Vec3(std::nanf("")));

    // TieA and TieB are equally far away and come in the order they were made.
    EXPECT_EQ(Around({}, 5), (Names{"Trigger", "TieA", "TieB", "Far"}));
    EXPECT_EQ(Around({}, 5, 2), (Names{"Trigger", "TieA"}));
    // Triggers are left out before the room is filled, so TieB moves up into the free place.
    EXPECT_EQ(Around({}, 5, 2, TriggerRule::Ignore), (Names{"TieA", "TieB"}));

    std::array<Ref<Collider>, 8> found;
    // The capsule's lower end is 2 above Far, whose surface is 1.5 away, within the radius of 1.6.
    EXPECT_EQ(Physics::OverlapCapsule({3, 2, 0}, {3, 9, 0}, 1.6f, found, enemies), 1);
    // The turn lays the long side along x, which catches Trigger, TieB and Far and misses TieA at
    // z = 2.
    EXPECT_EQ(Physics::OverlapBox({}, {0.1f, 1, 4}, Math::FromEuler(0, 90, 0), found, enemies), 3);
    EXPECT_EQ(Physics::OverlapBox({3, 0, 0}, {}, {}, found, enemies), 0);
}

TEST_F(PhysicsTest, OnlyTheManyHitCastReportsWhatItStartsInside) {
    Ball("Beyond", {0, 0, 8});
    Ball("Ahead", {0, 0, 4});
    Ball("Around", {});

    // All three start inside Around, which they pass over, and meet Ahead at 4 - 0.5 = 3.5. The
    // box is cast along a vector of length 9, which must not scale the distance.
    for (const auto& hit :
         {Physics::Raycast({{}, Math::Forward}, Math::Infinity, enemies), Physics::Linecast({}, {0, 0, 3.6f}, enemies),
          Physics::BoxCast({}, {0.2f, 0.2f, 0.01f}, {}, {0, 0, 9}, 20, enemies)}) {
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->Name(), "Ahead");
        EXPECT_NEAR(hit->point.z, 3.5f, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
    EXPECT_FALSE(Physics::Linecast({}, {0, 0, 3.4f}, enemies));
    // A line without length has no direction and hits nothing, even where it starts.
    EXPECT_FALSE(Physics::Linecast({0, 0, 2}, {0, 0, 2}, enemies));

    std::array<CastHit, 4> hits;
    ASSERT_EQ(Physics::CapsuleCastAll({}, {0, 2, 0}, 0.25f, Math::Forward, 5, hits, enemies), 2);
    EXPECT_EQ(hits[0].collider->Name(), "Around");
    EXPECT_EQ(hits[0].distance, 0);
    // Ahead's centre at 4 less both radii, 0.5 and 0.25. Beyond is out of the range of 5.
    EXPECT_NEAR(hits[1].distance, 3.25f, 1e-3f);
}

TEST_F(PhysicsTest, MovingAndQueryingDoNotAllocate) {
    std::vector<Ref<SceneObject>> balls;
    balls.reserve(50);
    for (int i = 0; i < 50; ++i)
        balls.push_back(Ball("Ball", {i, 0, 0}));
    std::array<CastHit, 10> hits;

    const Testing::AllocationCounter allocations;
    for (const Ref<SceneObject>& ball : balls) {
        ball->SetPosition(ball->Position() + Math::Forward);
        // More balls are in the way than the ten places for hits, so the overflow must not
        // allocate either.
        Physics::CapsuleCastAll({}, Math::Up, 2, Math::Right, 100, hits, enemies);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(PhysicsTest, TriggersTellOfEachArrivalOnce) {
    const auto doorman = Ball("Door", {}, "Enemy", true)->AddComponent<Doorman>();
    const auto guest = Ball("Guest", {5, 0, 0});
    // Ghost lies right on the door, but the project file keeps its layer apart from Enemy, so it
    // is never reported.
    Ball("Ghost", {}, "Ghost");
    app.RunFor(0.1f);
    EXPECT_EQ(doorman->seen, Names{});

    // Two radii make 1, so at 0.9 the spheres overlap.
    guest->SetPosition({0.9f, 0, 0});
    app.RunFor(0.1f);
    EXPECT_EQ(doorman->seen, Names{"Guest"});

    // Back from a pool between two steps.
    guest->SetActive(false);
    guest->SetActive(true);
    app.RunFor(0.1f);
    // Going inactive and back ends the old contact, so the guest counts as arriving again.
    EXPECT_EQ(doorman->seen.size(), 2u);

    Ball("First", {});
    const auto second = Ball("Second", {});
    // Both newcomers arrive in the same step. Second is switched off while First is being
    // reported, and must then not be reported itself.
    doorman->onEntered = [&] { second->SetActive(false); };
    app.RunFor(0.1f);
    EXPECT_EQ(doorman->seen, (Names{"Guest", "Guest", "First"}));
}

TEST_F(PhysicsTest, BodyFallsToTheGroundAndWalksAtItsFullSpeed) {
    const auto body = Walker();
    body->MovePosition({0, 3, 0});
    app.RunFor(0.5f);
    // Half a second of gravity at 9.8 gives 4.9, and from 3 units up the body is still falling.
    EXPECT_NEAR(body->Velocity().y, -4.9f, 0.25f);
    app.RunFor(1);
    EXPECT_NEAR(body->Position().y, 0, 0.01f);

    Push(body, {3.5f, 0, 0}, 100);
    EXPECT_LT(Math::Distance(body->Velocity(), Vec3(3.5f, 0, 0)), 0.02f);
    // 100 steps of 0.02 seconds at 3.5 make 7 units, so friction with the ground must not slow the
    // body.
    EXPECT_LT(Math::Distance(body->Position(), Vec3(7, 0, 0)), 0.1f);
}

TEST_F(PhysicsTest, WallsStopEvenADashAndNeverTurnTheBody) {
    const auto body = Walker();
    app.Spawn("{position: [3, 1, 0], scale: [0.2, 4, 60], components: [!Engine::BoxCollider {}]}");
    // At 60 the body covers 1.2 in a step, far more than the wall's 0.2, and would jump past it if
    // only end positions were tested. The part along the wall, 2, must survive.
    Push(body, {60, 0, 2}, 50);

    // The wall's near face is at 2.9, less the capsule's radius of 0.5.
    EXPECT_NEAR(body->Position().x, 2.4f, 0.05f);
    EXPECT_LT(Math::Distance(body->Velocity(), Vec3(0, 0, 2)), 0.1f);
    EXPECT_EQ(body->Rotation(), Quat());
}

TEST_F(PhysicsTest, LayerMatrixAndTriggersLetBodiesThrough) {
    const auto body = Walker("", "Ghost");
    Ball("Trigger", {2, 1, 0}, "Default", true);
    Ball("Ignored", {4, 1, 0});
    const auto blocker = Ball("Blocker", {6, 1, 0}, "Default");
    Push(body, {4, 0, 0}, 75);
    // Blocker at 6 stops the capsule one unit before its centre; Trigger and Ignored, which it met
    // earlier, did not.
    EXPECT_NEAR(body->Position().x, 5, 0.05f);

    // On the Enemy layer the blocker is ignored by a Ghost, so 25 steps carry the body 2 units on,
    // through it.
    blocker->SetLayer(1);
    Push(body, {4, 0, 0}, 25);
    EXPECT_NEAR(body->Position().x, 7, 0.15f);
}

TEST_F(PhysicsTest, CollidersThatComeAndGoRoundABodyDoNotAllocate) {
    const auto body = Walker();
    const auto ball = Ball("Ball", {});
    const auto visit = [&] {
        // At 0.9 the ball overlaps the capsule by 0.1 and pushes it towards negative x.
        ball->SetPosition(body->Position() + Vec3(0.9f, 1, 0));
        ball->SetLayer(0);
        app.Step(3);
        ball->SetPosition({20, 1, 20});
        ball->SetLayer(1);
        app.Step(3);
    };
    // The first visits let the storage grow to the size it needs.
    for (int i = 0; i < 5; ++i)
        visit();

    const Testing::AllocationCounter allocations;
    for (int i = 0; i < 20; ++i)
        visit();
    // The sanitizer build recycles no memory, so that it can see a use after free.
    if (!__has_feature(address_sanitizer))
        EXPECT_EQ(allocations.Count(), 0u);
    // Shows that the ball really touched the body, without which the count would prove nothing.
    EXPECT_LT(body->Position().x, -1);
}

TEST_F(PhysicsTest, BodiesRestOnEachOther) {
    const auto lower = Walker();
    const auto upper =
        app.Spawn<RigidBody>("{position: [0, 4, 0], components: [!Engine::BoxCollider {}, !Engine::RigidBody {}]}");
    app.RunFor(2);
    for (int step = 0; step < 50; ++step) {
        app.Step();
        EXPECT_LT(Math::Length(lower->Velocity()), 0.05f);
    }
    // The capsule's top is at 2, and the box's centre half a unit above it.
    EXPECT_NEAR(upper->Position().y, 2.5f, 0.02f);
}

TEST_F(PhysicsTest, InterpolatedBodyMovesEvenlyFromFrameToFrame) {
    const auto body = Walker("interpolate: true");
    body->SetVelocity({6, 0, 0});
    // Gives the interpolation some physics steps to blend between before it is measured.
    app.Step(5);
    for (int frame = 0; frame < 20; ++frame) {
        const float before = body->Owner()->Position().x;
        app.Step();
        // At speed 6 a frame of a sixtieth covers 0.1. Physics steps are 0.02 long and do not line
        // up with frames, so without interpolation the moves would be uneven.
        EXPECT_NEAR(body->Owner()->Position().x - before, 0.1f, 0.005f);
    }

    // Placing the object moves the body with it, and its speed is kept: two more frames bring it
    // to about -9.8.
    body->Owner()->SetPosition({-10, 0, 0});
    app.Step(2);
    EXPECT_NEAR(body->Position().x, -9.8f, 0.15f);
}

TEST_F(PhysicsTest, PointTestFindsTheFrontmost2DBox) {
    app.Spawn("{name: Back, position: [0, 0, 5], scale: 10, components: [!Engine::BoxCollider2D {}]}");
    // The box spans 0 to 4 along its own x, which the turn stands upright along y. Back covers -5
    // to 5 both ways but lies further off in z, so Bar wins where they overlap.
    app.Spawn("{name: Bar, rotation: [0, 0, 90], components: [!Engine::BoxCollider2D {size: [4, 1], offset: [2, 0]}]}");

    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}, LayerMask::All)->Name(), "Bar");
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, LayerMask::All)->Name(), "Back");
    EXPECT_FALSE(Physics2D::OverlapPoint({6, 0}, LayerMask::All));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 3}, enemies));
}
