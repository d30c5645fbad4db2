/*
 * Shows the ground shapes that announce an attack, charges them and keeps them in place. A show
 * task builds the shape's data from its getters at start, requests an indicator from the scene's
 * handler and stores it in a property; its end clears the property and gives the indicator back.
 * The charge and update tasks read such a property and cast the object to the type they handle.
 * Show tasks measure their points only at start, so following a moving target takes an update task
 * that runs meanwhile.
 */
#include "ai/tasks/IndicatorTasks.h"

#include "combat/indicators/AttackIndicatorShapes.h"
#include "combat/indicators/AttackIndicatorsHandler.h"

namespace PavroKit::AI3 {

namespace {

// Carries the line past `through` in its own direction: from (0, 0, 0) through (3, 0, 4) with 5
// extra it ends at (6, 0, 8). An extra length of 0.001 or less, negatives included, gives
// `through` itself, so the line is never shortened.
Vec3 EndOfLine(Vec3 start, Vec3 through, float extraLength) {
    constexpr float shortestExtension = 0.001f;
    return extraLength > shortestExtension ? through + Math::Normalized(through - start) * extraLength : through;
}

// Drops the height difference, so a target 5 away on the level and 2 higher gives an offset of
// length 5.
Vec3 LevelOffset(Vec3 from, Vec3 to) {
    return Math::ProjectOnPlane(to - from, Math::Up);
}

}

ENGINE_DESCRIBE(ShowIndicatorTask) {
    ENGINE_FIELD(storageProperty);
}

// Defined here and not in the header, so show tasks that call it need to live in this file.
template <class Indicator>
void ShowIndicatorTask::Show(const AttackIndicatorData& data) {
    const auto& handler = AttackIndicatorsHandler::Instance();
    // Leaves `attackIndicator` null, and OnEnd then has nothing to release.
    if (!Has(handler, "attack indicators handler in the scene"))
        return;
    attackIndicator = handler->RequestAttackIndicator<Indicator>(data);
    storageProperty.SetValue(attackIndicator);
}

void ShowIndicatorTask::OnEnd() {
    // Forgotten at once: by the next reset it may be showing somebody else's attack.
    const Ref<AttackIndicator> shown = std::exchange(attackIndicator, nullptr);
    // Without an indicator of its own the task leaves the property alone, so it cannot wipe a
    // value that something else stored.
    if (!shown)
        return;
    storageProperty.SetValue(nullptr);
    // The handler may be gone by now; the property has been cleared either way.
    if (const auto& handler = AttackIndicatorsHandler::Instance())
        handler->ReleaseAttackIndicator(shown);
}

ENGINE_DESCRIBE(CircleAtTargetTask) {
    OfferNode(type, "Tasks/Attack Indicators/Main/Circle/Circle At Target");
    ENGINE_FIELD(target);
    ENGINE_FIELD(diameter);
}

void CircleAtTargetTask::OnStart() {
    CircleAttackIndicatorData data;
    // The data takes half the diameter: the default of 3 gives 1.5.
    data.SetData(target.Value(), diameter.Value() * 0.5f);
    Show<CircleAttackIndicator>(data);
}

ENGINE_DESCRIBE(LineThroughTargetTask) {
    OfferNode(type, "Tasks/Attack Indicators/Main/Line/Line Through Target", {}, "Line Indicator");
    ENGINE_FIELD(startPoint);
    ENGINE_FIELD(target);
    ENGINE_FIELD(width);
    ENGINE_FIELD(extraLength);
}

void LineThroughTargetTask::OnStart() {
    const Vec3 start = startPoint.Value();
    LineAttackIndicatorData data;
    data.SetData(start, EndOfLine(start, target.Value(), extraLength.Value()), width.Value());
    Show<LineAttackIndicator>(data);
}

ENGINE_DESCRIBE(RectThroughTargetTask) {
    OfferNode(type, "Tasks/Attack Indicators/Main/Rect/Rect Through Target");
    ENGINE_FIELD(target);
    ENGINE_FIELD(width);
    ENGINE_FIELD(distanceAfterTarget);
}

void RectThroughTargetTask::OnStart() {
    const Vec3 start = AgentPosition();
    const Vec3 direction = LevelOffset(start, target.Value());
    RectAttackIndicatorData data;
    // The length is measured on the level: a target 5 away with the default 2 beyond it gives a
    // lane of 7.
    data.SetData(start, direction, width.Value(), Math::Length(direction) + distanceAfterTarget.Value());
    Show<RectAttackIndicator>(data);
}

ENGINE_DESCRIBE(ChargeAttackIndicatorTask) {
    OfferNode(type, "Tasks/Attack Indicators/Charge Attack Indicator", {}, "Charge");
    ENGINE_FIELD(indicator);
    ENGINE_FIELD(chargeDuration);
}

void ChargeAttackIndicatorTask::OnStart() {
    const Ref<Engine::Object>& stored = indicator.Value();
    // Testing `stored` first skips an empty property without consulting Has, which is left to
    // judge objects of another type.
    if (const auto charged = stored.As<AttackIndicator>(); stored && Has(charged, "attack indicator in its property"))
        charged->StartCharging(chargeDuration.Value());
}

ENGINE_DESCRIBE(CircleAtTargetUpdateTask) {
    OfferNode(type, "Tasks/Attack Indicators/Update/Circle/Circle At Target Update");
    ENGINE_FIELD(circleIndicator);
    ENGINE_FIELD(targetPosition);
}

void CircleAtTargetUpdateTask::OnStart() {
    // Looked up once per start. An empty property or another shape gives null, and the first
    // update then succeeds.
    indicator = circleIndicator.Value().As<CircleAttackIndicator>();
}

BTNodeState CircleAtTargetUpdateTask::OnUpdate() {
    if (!indicator)
        return BTNodeState::Success;
    indicator->SetPosition(targetPosition.Value());
    return BTNodeState::Running;
}

ENGINE_DESCRIBE(LineThroughTargetUpdateTask) {
    OfferNode(type, "Tasks/Attack Indicators/Update/Line/Line Through Target Update", {}, "Line Update");
    ENGINE_FIELD(startPoint);
    ENGINE_FIELD(target);
    ENGINE_FIELD(extraLength);
    ENGINE_FIELD(attackIndicator);
}

BTNodeState LineThroughTargetUpdateTask::OnUpdate() {
    // Tried again in each update until a line turns up, so this task may start before the one that
    // shows it. Once found, the line is kept until the next start.
    if (!activeAttackIndicator)
        activeAttackIndicator = attackIndicator.Value().As<LineAttackIndicator>();
    if (activeAttackIndicator) {
        const Vec3 start = startPoint.Value();
        activeAttackIndicator->SetStartPosition(start);
        // The end depends on the start too, because the extra length follows the direction between
        // the two points.
        activeAttackIndicator->SetEndPosition(EndOfLine(start, target.Value(), extraLength.Value()));
    }
    return BTNodeState::Running;
}

ENGINE_DESCRIBE(RectUpdateTask) {
    ENGINE_FIELD(attackIndicator);
}

void RectUpdateTask::OnStart() {
    activeAttackIndicator = attackIndicator.Value().As<RectAttackIndicator>();
}

BTNodeState RectUpdateTask::OnUpdate() {
    // Without a lane the task idles on, where the circle's update would succeed.
    if (activeAttackIndicator)
        Refresh(*activeAttackIndicator);
    return BTNodeState::Running;
}

ENGINE_DESCRIBE(RectStartPointUpdateTask) {
    OfferNode(type, "Tasks/Attack Indicators/Update/Rect/Rect Start Point Update");
    ENGINE_FIELD(startPointIsThisAgent);
    ENGINE_FIELD(startPoint);
}

void RectStartPointUpdateTask::Refresh(RectAttackIndicator& lane) {
    // With the flag on, `startPoint` is not read at all.
    lane.RefreshAndMaintainEndPoint(startPointIsThisAgent ? AgentPosition() : startPoint.Value());
}

ENGINE_DESCRIBE(RectThroughTargetUpdateTask) {
    OfferNode(type, "Tasks/Attack Indicators/Update/Rect/Rect Through Target Update");
    ENGINE_FIELD(target);
    ENGINE_FIELD(distanceAfterTarget);
}

void RectThroughTargetUpdateTask::Refresh(RectAttackIndicator& lane) {
    const Vec3 start = AgentPosition();
    // Uses the same sum as RectThroughTargetTask, but with this node's own `distanceAfterTarget`;
    // if the two nodes differ in it, the lane changes length at the first refresh.
    lane.Refresh(start, Math::Length(LevelOffset(start, target.Value())) + distanceAfterTarget.Value());
}

}
