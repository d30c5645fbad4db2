/*
 * Runs the shipped scene to see that a walker crosses it and that a button throws a resting ball.
 */
#include "engine/navigation/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "kit/Pointer.h"
#include "kit/TestApp.h"

using namespace Engine;

TEST(Showcase, WalkersGetRoundTheFountainAndTheButtonThrowsTheBalls) {
    Testing::TestApp app({.shippedContent = true, .scene = "Showcase"});
    const Ref<SceneObject> walker = Scenes::Find<NavAgent>()->Owner();
    // The position mirrored through the origin: (3, 0, 2) gives (-3, 0, -2), so the straight way
    // there crosses the centre.
    const Vec3 farSide = -walker->Position();
    EXPECT_TRUE(app.RunUntil([&] { return Math::Distance(walker->Position(), farSide) < 0.5f; }));

    const Ref<SceneObject> ball = Scenes::Find<RigidBody>()->Owner();
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);
    Testing::Tap(app, "Throw");
    EXPECT_TRUE(app.RunUntil([&] { return ball->Position().y > 2; }, 1));
}
