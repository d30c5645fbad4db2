/*
 * Keeps the child agents of its object walking and throws the child bodies on request. Each agent
 * gets a routine of its own on start, while the two public methods look up the children anew at
 * each call.
 */
#include "demos/showcase/Showcase.h"

#include "engine/navigation/NavAgent.h"
#include "engine/physics/RigidBody.h"

namespace PavroKit::Demos {

ENGINE_DESCRIBE(Showcase) {
    ENGINE_FIELD(throwSpeed);
    ENGINE_METHOD(ThrowBodies);
    ENGINE_METHOD(SetWalkingSpeed);
}

void Showcase::ThrowBodies() {
    // Replaces the velocity instead of adding to it, so sideways motion is lost.
    for (const auto& body : Owner()->GetComponentsInChildren<Engine::RigidBody>())
        body->SetVelocity(Math::Up * throwSpeed);
}

void Showcase::SetWalkingSpeed(float speed) {
    for (const auto& walker : Owner()->GetComponentsInChildren<Engine::NavAgent>())
        walker->SetSpeed(speed);
}

void Showcase::OnStarted() {
    for (const auto& walker : Owner()->GetComponentsInChildren<Engine::NavAgent>())
        StartRoutine(WalkToAndFro(walker));
}

// Takes the reference by value, so that the suspended routine holds its own.
Routine Showcase::WalkToAndFro(Ref<Engine::NavAgent> walker) {
    constexpr float nearEnough = 0.3f, secondsBetweenChecks = 0.25f;
    // Negation mirrors the goal through the origin: a walker at (3, 0, 4) goes to (-3, 0, -4),
    // then back. The routine ends when a destination is refused.
    for (Vec3 goal = -walker->Owner()->Position(); walker->SetDestination(goal); goal = -goal) {
        // Waits before the first check, which gives a newly set path time to take effect.
        do
            co_await Engine::Seconds(secondsBetweenChecks);
        while (walker->RemainingDistance() > nearEnough);
    }
}

}
