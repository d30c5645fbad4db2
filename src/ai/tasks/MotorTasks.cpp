/*
 * Turns tree nodes into requests to the agent's motor. The base class fetches the motor and has
 * the subclass bind its getters; at start it calls StartAction, which reads the values and gives
 * back an action id. That id is the whole running state: the task runs while it is set, the
 * motor's callback clears it, and a reset stops an action that is still going. The two navigation
 * tasks at the end bypass this and work on the navigation motor's agent or on the position
 * directly.
 */
#include "ai/tasks/MotorTasks.h"

#include "ai/motor/AINavMotor.h"
#include "core/utilities/Annotations.h"
#include "engine/math/Random.h"
#include "engine/navigation/Navigation.h"

namespace PavroKit::AI3 {

namespace {

// Gives the mesh point for a position within 5 units of it, or nothing when the mesh is farther
// off or the mask does not fit.
std::optional<Vec3> NearestOnMesh(Vec3 point, int areaMask) {
    constexpr float searchDistance = 5;
    return Engine::Navigation::SamplePosition(point, searchDistance, areaMask);
}

/// A point of a box of that size around the origin.
Vec3 DrawInBox(Vec3 size) {
    // Half the extent to each side: 25 draws from -12.5 to 12.5, and 0 always gives 0, which keeps
    // a box without height flat.
    const auto draw = [](float extent) { return Engine::Random::Range(-extent / 2, extent / 2); };
    return {draw(size.x), draw(size.y), draw(size.z)};
}

}

ENGINE_DESCRIBE(MotorActionTask) {}

// A subclass that overrides this has to call it, as GoToRandomPointTask does, or it is left
// without a motor and with unbound getters.
void MotorActionTask::OnInitialize() {
    motor = agent->GetCachedComponent<Motor::AIMotor>();
    BindReferences();
}

void MotorActionTask::OnStart() {
    // Without a motor the id stays at `noActionID`, so the first update succeeds.
    if (Has(motor, "motor"))
        actionID = StartAction({this, &MotorActionTask::OnActionEnded});
}

void MotorActionTask::OnReset() {
    // An action that has already ended has cleared its id, so only one still in progress is
    // stopped. The category has to be the one that the action was started in, hence the virtual
    // call.
    if (IsActing() && motor)
        motor->StopAction(actionID, ActionCategory());
    // Clears the id whether or not the stop reports back, and also when the motor is gone, so no
    // stale id outlives the reset.
    OnActionEnded();
}

ENGINE_DESCRIBE(BodyLookAtTargetTask) {
    OfferNode(type, "Tasks/Motor/Body Look At Target", {}, "Body Look At");
    ENGINE_FIELD(target);
    ENGINE_FIELD(targetPoint);
    ENGINE_FIELD(lookSpeed);
    ENGINE_FIELD(completeOnAlign);
}

int BodyLookAtTargetTask::StartAction(const Callback<>& onEnded) {
    const Ref<PavroActor> actor = target.Value();
    // An actor wins over the point, which is then passed as zero and its getter left unread. The
    // callback goes in twice, once for completion and once for interruption.
    return motor->BodyLookAtTarget({.targetTransform = actor ? actor->Owner() : nullptr,
                                    .targetPoint = actor ? Math::Zero : targetPoint.Value(),
                                    .lookSpeed = lookSpeed.Value(),
                                    .completeOnArrival = completeOnAlign},
                                   onEnded, onEnded);
}

ENGINE_DESCRIBE(ChaseTargetTask) {
    OfferNode(type, "Tasks/Motor/Chase Target", {}, "Chase");
    ENGINE_FIELD(target);
    ENGINE_FIELD(chaseSpeed);
    ENGINE_FIELD(stoppingDistance);
    ENGINE_FIELD(completeOnArrival);
}

int ChaseTargetTask::StartAction(const Callback<>& onEnded) {
    const Ref<PavroActor> actor = target.Value();
    if (!Has(actor, "target actor"))
        return noActionID;
    // Hands over the actor's object and not its position, so the motor has something to follow as
    // the actor moves.
    return motor->ChaseTarget({.target = actor->Owner(),
                               .chaseSpeed = chaseSpeed.Value(),
                               .stoppingDistance = stoppingDistance.Value(),
                               .completeOnArrival = completeOnArrival},
                              onEnded, onEnded);
}

ENGINE_DESCRIBE(GoAroundTargetTask) {
    OfferNode(type, "Tasks/Motor/Go To Point Around Target", "Go Around Target", "Around Target");
    ENGINE_FIELD(target);
    ENGINE_FIELD(orbitSpeed);
    ENGINE_FIELD(useCurDistanceAsOrbitRadius);
    ENGINE_FIELD(orbitRadius);
    ENGINE_FIELD(orbitAngle);
}

int GoAroundTargetTask::StartAction(const Callback<>& onEnded) {
    // The target goes in as a point read at this moment; the request holds no link to a target
    // that moves later.
    return motor->GoToPointAroundTarget({.targetPoint = target.Value(),
                                         .speed = orbitSpeed.Value(),
                                         .curDistanceIsOrbitDistance = useCurDistanceAsOrbitRadius.Value(),
                                         .orbitDistance = orbitRadius.Value(),
                                         .angle = orbitAngle.Value()},
                                        onEnded, onEnded);
}

ENGINE_DESCRIBE(GoThroughTask) {
    ENGINE_FIELD(motionType);
    ENGINE_FIELD(distanceAfterTarget);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(canDashThroughObstacles);
    ENGINE_FIELD(obstaclesLayerMask);
}

int GoThroughTask::GoThrough(Vec3 targetPoint, const Callback<>& onEnded) {
    return motor->GoThroughPoint({.targetPoint = targetPoint,
                                  .motionType = motionType,
                                  .distanceAfterTarget = distanceAfterTarget.Value(),
                                  .speed = speed.Value(),
                                  .canDashThroughObstacles = canDashThroughObstacles.Value(),
                                  .obstaclesLayerMask = obstaclesLayerMask.Value()},
                                 onEnded, onEnded);
}

ENGINE_DESCRIBE(GoThroughPointTask) {
    OfferNode(type, "Tasks/Motor/Go Through Point", {}, "Through Point");
    ENGINE_FIELD(point);
}

void GoThroughPointTask::BindReferences() {
    // The base binds the getters that both go-through tasks share; without this call the distance,
    // the speed and the dash flag would stay unbound.
    Base::BindReferences();
    Bind(point);
}

ENGINE_DESCRIBE(GoThroughTargetTask) {
    OfferNode(type, "Tasks/Motor/Go Through Target", {}, "Through Target");
    ENGINE_FIELD(target);
}

void GoThroughTargetTask::BindReferences() {
    Base::BindReferences();
    Bind(target);
}

int GoThroughTargetTask::StartAction(const Callback<>& onEnded) {
    const Ref<PavroActor> actor = target.Value();
    // Copies the position once, unlike ChaseTargetTask, which passes the object.
    return Has(actor, "target actor") ? GoThrough(actor->Owner()->Position(), onEnded) : noActionID;
}

ENGINE_DESCRIBE(GoToRandomPointTask) {
    OfferNode(type, "Tasks/Motor/Go To Random Point", {}, "Seek Point");
    ENGINE_FIELD(searchAreaSize);
    ENGINE_FIELD(areaSpace);
    ENGINE_FIELD(areaMask);
    // The field is named by a string, so renaming `areaMask` means changing it here too.
    type.Annotate(NavMeshAreaMaskAttribute(), "areaMask");
}

void GoToRandomPointTask::OnInitialize() {
    Base::OnInitialize();
    // Fixes the centre for all later starts. In World space nothing sets it, and the box stays
    // around the origin.
    if (areaSpace == RelativeSpace::LocalOnInitialization)
        areaCenter = AgentPosition();
}

int GoToRandomPointTask::StartAction(const Callback<>& onEnded) {
    constexpr int tries = 10;

    const Vec3 size = searchAreaSize.Value();
    // Only Local centres the box anew at each start, on where the agent then stands.
    const Vec3 center = areaSpace == RelativeSpace::Local ? AgentPosition() : areaCenter;
    // Takes the first of up to ten draws that has mesh nearby. The lookup is just a test: the
    // motor is sent to the drawn point itself, not to the mesh point found.
    for (int i = 0; i < tries; ++i)
        if (const Vec3 candidate = center + DrawInBox(size); NearestOnMesh(candidate, areaMask))
            return motor->GoToPoint(candidate, onEnded, onEnded);

    Engine::Log::Error("Couldn't find a point to go to on a nav mesh.", agent.Get());
    // Ten misses end the task as a success, with the logged error as the only sign.
    return noActionID;
}

ENGINE_DESCRIBE(DisableNavMotorAgentTask) {
    OfferNode(type, "Tasks/Motor/Nav Motor/Disable Nav Motor Agent");
}

void DisableNavMotorAgentTask::OnInitialize() {
    navMotor = agent->GetCachedComponent<Motor::AINavMotor>();
}

void DisableNavMotorAgentTask::OnStart() {
    if (Has(navMotor, "navigation motor"))
        SetNavAgentEnabled(false);
}

void DisableNavMotorAgentTask::SetNavAgentEnabled(bool enabled) {
    // Checked again here because OnEnd comes straight to this method, without the test in OnStart.
    if (navMotor && navMotor->NavAgent())
        navMotor->NavAgent()->SetEnabled(enabled);
}

ENGINE_DESCRIBE(SetNavMotorPositionTask) {
    OfferNode(type, "Tasks/Motor/Nav Motor/Set Nav Motor Position", "Set Nav Position");
    ENGINE_FIELD(targetPosition);
    ENGINE_FIELD(navMeshArea);
    type.Annotate(NavMeshAreaMaskAttribute(), "navMeshArea");
}

void SetNavMotorPositionTask::OnInitialize() {
    navMotor = agent->GetCachedComponent<Motor::AINavMotor>();
    Bind(targetPosition);
}

void SetNavMotorPositionTask::OnStart() {
    if (!Has(navMotor, "navigation motor"))
        return;
    // Moves the agent onto the mesh point and not to the target itself. When nothing is found
    // within reach, the agent stays where it is.
    if (const std::optional<Vec3> position = NearestOnMesh(targetPosition.Value(), navMeshArea))
        navMotor->Owner()->SetPosition(*position);
}

}
