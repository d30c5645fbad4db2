/*
 * Moves bodies, projectiles and navigation agents towards targets, and keeps score of the shots
 * that miss. A `FixedUpdateManager` ticks its receivers in the order of its list, while
 * `StickingObject` takes the physics step directly and `NavAgentMoveDemo` works once per frame.
 * The spawner is itself a receiver: it aims, shoots, moves along its orbit and then ticks the
 * shots it has made. All projectiles share one global tally, from which the miss rate is worked
 * out.
 */
#include "demos/scripts/MovementDemos.h"

#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/text/Format.h"

namespace PavroKit::AI3::Demo {

namespace {

/// Of all test projectiles.
struct Tally {
    int shot = 0;
    int missed = 0;
};

// Replaces only the height: (3, 5, 4) at height 0 becomes (3, 0, 4).
Vec3 AtHeight(Vec3 point, float height) {
    return {point.x, height, point.z};
}

}

ENGINE_DESCRIBE(FixedUpdateReceiver) {}

ENGINE_DESCRIBE(FixedUpdateManager) {
    ENGINE_FIELD(recievers);
}

void FixedUpdateManager::PhysicsUpdate() {
    // Entries run in list order, and empty ones are skipped.
    for (const Ref<FixedUpdateReceiver>& receiver : recievers)
        if (receiver)
            receiver->FixedTick();
}

ENGINE_DESCRIBE(PhysicsAgent) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(speed);
}

void PhysicsAgent::OnCreated() {
    body = GetComponent<Engine::RigidBody>();
}

void PhysicsAgent::FixedTick() {
    // The distance does not affect the speed: a target offset of (3, 0, 4) at speed 10 gives (6,
    // 0, 8). The whole velocity is replaced on each tick, including any that gravity has added.
    body->SetVelocity(Math::Normalized(target->Position() - Owner()->Position()) * speed);
}

ENGINE_DESCRIBE(StickingObject) {
    ENGINE_FIELD(target);
}

void StickingObject::OnCreated() {
    body = GetComponent<Engine::RigidBody>();
}

void StickingObject::PhysicsUpdate() {
    body->MovePosition(target->Position());
}

ENGINE_DESCRIBE(TestProjectile) {
    ENGINE_FIELD(speed);
    ENGINE_FIELD(hittableLayers);
    ENGINE_FIELD(timer);
}

void TestProjectile::OnStarted() {
    // An upper limit that holds even if nobody ticks the projectile. `timer` has to stay below it,
    // or the projectile is gone before its miss can be logged.
    constexpr float longestLife = 5;
    Engine::Destroy(Owner(), longestLife);
    ++Engine::Global<Tally>().shot;
}

void TestProjectile::FixedTick() {
    const Vec3 from = Owner()->Position();
    // The cast below covers the whole stretch of this tick, so a thin target between the two
    // positions is still hit. At speed 10 and a step of 0.02 seconds that is 0.2 units.
    const Vec3 to = from + Owner()->Forward() * (speed * Time::Delta());
    Owner()->SetPosition(to);
    if (Engine::Physics::Linecast(from, to, hittableLayers))
        Engine::Destroy(Owner());

    if (timer > 0) {
        timer -= Time::Delta();
        return;
    }

    Tally& tally = Engine::Global<Tally>();
    // The miss is counted before the division, so this shot is included: the second miss among 8
    // shots gives 25. The factor 100.0 keeps the division from being an integer one.
    const double missRate = 100.0 * ++tally.missed / tally.shot;
    Engine::Log::Info(fmt::format("<b>Miss rate = {}. Shot = {}. Missed = {}.</b>",
                                  Engine::Format::Number(missRate, "#.0"), tally.shot, tally.missed));
    Engine::Destroy(Owner());
}

ENGINE_DESCRIBE(TestProjectilesSpawner) {
    ENGINE_FIELD(projectile);
    ENGINE_FIELD(spawnInterval);
    ENGINE_FIELD(target);
    ENGINE_FIELD(orbit);
    ENGINE_FIELD(orbitDistance);
    ENGINE_FIELD(orbitSpeed);
}

void TestProjectilesSpawner::FixedTick() {
    const float height = Owner()->Position().y;
    // Aims at the target's position at the spawner's own height, so that it turns without tilting.
    // This comes before the spawn, as a new shot copies the rotation.
    Owner()->LookAt(AtHeight(target->Position(), height));

    // Measured from the last actual shot, so the gap is rounded up to whole ticks: at a step of
    // 0.02 seconds, an interval of 0.25 becomes about 0.26.
    if (Time::Now() - lastSpawnTime > spawnInterval) {
        lastSpawnTime = Time::Now();
        liveProjectiles.push_back(Engine::Clone(projectile, Owner()->Position(), Owner()->Rotation()));
        // Lets the authored projectile stay inactive in the scene and serve as a template.
        liveProjectiles.back()->Owner()->SetActive(true);
    }

    if (orbit) {
        angle += orbitSpeed * Time::Delta();
        const float radians = Math::ToRadians(angle);
        // Circles the world origin at an unchanged height: at 90 degrees and distance 8 the
        // spawner is at (8, height, 0).
        Owner()->SetPosition({orbitDistance * std::sin(radians), height, orbitDistance * std::cos(radians)});
    }

    // Has to come before the ticks, which dereference every entry that is left.
    std::erase_if(liveProjectiles,
                  [](const Ref<TestProjectile>& shot) { return !shot || shot->Owner()->IsBeingDestroyed(); });
    for (const Ref<TestProjectile>& shot : liveProjectiles)
        shot->FixedTick();
}

ENGINE_DESCRIBE(NavAgentMoveDemo) {
    ENGINE_FIELD(pointA);
    ENGINE_FIELD(pointB);
    ENGINE_FIELD(chase);
    ENGINE_FIELD(chaseTarget);
}

void NavAgentMoveDemo::OnCreated() {
    agent = GetComponent<Engine::NavAgent>();
}

void NavAgentMoveDemo::FrameUpdate() {
    constexpr float arrivalDistance = 0.2f;

    // Only one branch runs per frame. Arrival just flips the direction, and the new destination is
    // set in a later frame, once the agent has no path. The agent's position is flattened to
    // height 0 but the points are not, so they have to be authored near that height.
    const Vec3 targetPoint = headsForA ? pointA : pointB;
    if (chase)
        agent->SetDestination(AtHeight(chaseTarget->Position(), 0));
    else if (Math::Distance(AtHeight(Owner()->Position(), 0), targetPoint) <= arrivalDistance)
        headsForA = !headsForA;
    else if (!agent->HasPath())
        agent->SetDestination(targetPoint);
}

}
