/*
 * Walks an object along a planned path with the help of a crowd slot. `Steer` gives the crowd the
 * velocity the agent would like, and once the crowd has moved, `Follow` copies the outcome to the
 * object. `placedAt` ties the two together: an object found anywhere else was moved by something
 * else, and the agent adopts that place. On a link the agent holds no slot and moves the object
 * itself.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/math/Math.h"
#include "engine/navigation/internal/NavWorld.h"

namespace Engine {

namespace {

using Detail::Crowd;
using Detail::NavSpot;
using Detail::NavWorld;

/// This close to a corner, the agent is there.
constexpr float cornerReach = 0.03f;
/// It plans to brake with this share of its acceleration, and has the rest to spare.
constexpr float brakingShare = 0.8f;
// Slower than this over the ground, the object keeps its facing. A zero velocity would otherwise
// turn it to the identity rotation.
constexpr float slowestTurningSpeed = 0.1f;

Crowd& TheCrowd() {
    return NavWorld::Current().crowd;
}

Vec3 Level(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

}

ENGINE_DESCRIBE(NavAgent) {
    ENGINE_FIELD(radius);
    ENGINE_FIELD(height);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(acceleration);
    ENGINE_FIELD(angularSpeed);
    ENGINE_FIELD(stoppingDistance);
    ENGINE_FIELD(updateRotation);
}

void NavAgent::OnEnabled() {
    NavWorld::Current().Add(*this);
    AdoptPosition();
}

void NavAgent::OnDisabled() {
    LeaveCrowd();
    link.reset();
    ResetPath();
    NavWorld::Current().Remove(*this);
}

Vec3 NavAgent::Velocity() const {
    if (link)
        return Math::Normalized(link->end - link->start) * speed;
    return slot ? TheCrowd().Velocity(*slot) : Vec3();
}

// The goal is kept even when planning fails, but `Replan` uses it only while there is a path.
bool NavAgent::SetDestination(Vec3 point) {
    destination = point;
    return CalculatePath(point, path);
}

bool NavAgent::CalculatePath(Vec3 goal, NavPath& planned) {
    if (!IsActiveAndEnabled()) {
        planned.ClearCorners();
        return false;
    }
    Detail::NavMesh& mesh = NavWorld::Current().Mesh();
    return mesh.Plan(PlanningStart(), goal, planned);
}

bool NavAgent::SetPath(const NavPath& planned) {
    if (!IsActiveAndEnabled() || planned.Corners().empty())
        return false;
    Detail::NavMesh::Copy(planned, path);
    destination = planned.Corners().back();
    return true;
}

float NavAgent::RemainingDistance() const {
    const std::span<const Vec3> corners = path.Corners();
    // The first corner lies behind the agent, unless it is the far end of the link that is being crossed.
    const size_t next = link || corners.size() < 2 ? 0 : 1;
    // Each exchange yields the previous point. For an object at 0 and corners at 0, 3 and 7, the
    // sum is 3 + 4 = 7.
    float distance = 0;
    Vec3 from = Owner()->Position();
    for (const Vec3& corner : corners.subspan(next))
        distance += Math::Distance(std::exchange(from, corner), corner);
    return distance;
}

bool NavAgent::Warp(Vec3 position) {
    if (!IsActiveAndEnabled())
        return false;
    // Without this, `AdoptPosition` would reuse the slot, and `Place` leaves the old velocity in
    // it.
    LeaveCrowd();
    link.reset();
    Owner()->SetPosition(position);
    AdoptPosition();
    Replan();
    return slot.has_value();
}

void NavAgent::CompleteOffMeshLink() {
    if (!link)
        return;
    // Read before `Warp`, which clears both the link and the speed that comes from it.
    const Vec3 velocity = Level(Velocity());
    Warp(link->end);
    if (slot)
        TheCrowd().SetVelocity(*slot, velocity);
}

void NavAgent::Steer(float seconds) {
    if (link)
        return CrossLink(*link, seconds);
    if (WasMoved())
        AdoptPosition();
    if (!slot)
        return;

    // Neighbours push agents off their line, so a path is good only from the very place where it begins.
    if (HasPath() && Math::Distance(path.Corners().front(), TheCrowd().Spot(*slot).position) > 1e-3f)
        Replan();
    // Entering a link gives up the slot, so there is nothing left to steer.
    if (!TryEnterLink())
        TheCrowd().Steer(*slot, WalkTowardsEnd(*slot, seconds), std::max(0.f, acceleration));
}

void NavAgent::Follow(float seconds) {
    if (!slot)
        return;
    MoveObject(TheCrowd().Spot(*slot).position);
    TurnObject(TheCrowd().Velocity(*slot), seconds);
}

void NavAgent::AdoptPosition() {
    const std::optional<NavSpot> spot = NavWorld::Current().Mesh().Snap(Owner()->Position());
    if (!spot)
        LeaveCrowd();
    else if (slot)
        TheCrowd().Place(*slot, *spot);
    else
        slot = TheCrowd().Add(*spot, radius, height);
    // Recorded even when there is no spot, or `WasMoved` would stay true. It also has to precede
    // `MoveObject`, which does nothing when the target equals `placedAt`.
    placedAt = Owner()->Position();
    if (spot)
        MoveObject(spot->position);
}

void NavAgent::LeaveCrowd() {
    if (slot)
        TheCrowd().Remove(*slot);
    slot.reset();
}

// On a link, planning starts from the far end, since the agent can't leave the link halfway.
std::optional<NavSpot> NavAgent::PlanningStart() {
    if (link)
        return NavWorld::Current().Mesh().Snap(link->end);
    if (WasMoved())
        AdoptPosition();
    return slot ? std::optional(TheCrowd().Spot(*slot)) : std::nullopt;
}

void NavAgent::Replan() {
    if (HasPath())
        CalculatePath(destination, path);
}

// Corner 0 means that the agent stands at the link, corner 1 that the link comes next. With the
// default radius it enters from 0.5 + 0.03 = 0.53 away.
bool NavAgent::TryEnterLink() {
    const std::optional<size_t> corner = HasPath() ? path.FirstLinkCorner() : std::nullopt;
    if (!corner || *corner > 1 || Math::Distance(placedAt, path.Corners()[*corner]) > radius + cornerReach)
        return false;
    // Set before `Replan`, so that the new path begins at the far end, as `RemainingDistance`
    // expects. The ends are copied because planning refills the corners.
    link = Link{path.Corners()[*corner], path.Corners()[*corner + 1]};
    LeaveCrowd();
    Replan();
    return true;
}

void NavAgent::CrossLink(const Link& crossing, float seconds) {
    // Whatever moved the object has this frame; the crossing goes on from the new place in the
    // next.
    if (WasMoved()) {
        placedAt = Owner()->Position();
        return;
    }
    const Vec3 position = Math::MoveTowards(placedAt, crossing.end, std::max(0.f, speed) * seconds);
    MoveObject(position);
    TurnObject(Velocity(), seconds);
    // The exact comparison works because `MoveTowards` returns the target itself once it is within
    // a step. This call comes last, as it resets the link that `crossing` refers to.
    if (position == crossing.end)
        CompleteOffMeshLink();
}

/// Gives the velocity that the agent would like. The last short stretch it takes at once, to end exactly on the spot.
Vec3 NavAgent::WalkTowardsEnd(int crowdSlot, float seconds) {
    if (!HasPath())
        return {};
    const float remaining = RemainingDistance();
    // At speed 3.5 and a step of 0.02 seconds, the last 0.07 is taken at once.
    if (remaining <= std::max(cornerReach, Math::Length(Velocity()) * seconds)) {
        if (const std::optional<NavSpot> end = NavWorld::Current().Mesh().Snap(path.Corners().back()))
            TheCrowd().Place(crowdSlot, *end);
        TheCrowd().SetVelocity(crowdSlot, {});
        ResetPath();
        return {};
    }
    if (remaining <= stoppingDistance)
        return {};

    // Heads for the first corner that is not yet reached, measured over the ground. If all are
    // that close, the last one counts.
    Vec3 heading;
    for (const Vec3& corner : path.Corners().subspan(1)) {
        heading = Level(corner - placedAt);
        if (Math::Length(heading) > cornerReach)
            break;
    }
    // The highest speed from which the agent can still stop in time, v = sqrt(2ad). By default
    // braking starts 3.5² / (2 * 0.8 * 8), or about 0.96, before the end. The return above keeps
    // the distance under the root positive.
    const float brakingSpeed = std::sqrt(2 * brakingShare * acceleration * (remaining - stoppingDistance));
    return Math::Normalized(heading) * std::max(0.f, std::min(speed, brakingSpeed));
}

void NavAgent::MoveObject(Vec3 position) {
    if (position == placedAt)
        return;
    Owner()->SetPosition(position);
    // Read back, because a parent's transform rounds it.
    placedAt = Owner()->Position();
}

void NavAgent::TurnObject(Vec3 velocity, float seconds) {
    if (updateRotation && Math::Length(Level(velocity)) > slowestTurningSpeed)
        Owner()->SetRotation(
            Math::RotateTowards(Owner()->Rotation(), Math::LookRotation(Level(velocity)), angularSpeed * seconds));
}

}
