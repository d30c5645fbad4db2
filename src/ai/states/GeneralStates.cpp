/*
 * Describes the small utility states and gives them their behaviour: the two message states log in
 * `OnPlay` and complete there, while the wait and distance states do their work in `FrameUpdate`.
 */
#include "ai/states/GeneralStates.h"

#include "engine/text/Format.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(EmptyState) {
    OfferNode(type, "General/Empty");
}

ENGINE_DESCRIBE(WaitState) {
    OfferNode(type, "General/Wait");
    ENGINE_FIELD(waitDuration);
}

void WaitState::FrameUpdate() {
    // `OnPlay` fixes `endTime`, so a blackboard change during the wait has no effect. The
    // comparison is strict: a wait of 1 begun at 10 still holds at 11 and completes at the first
    // tick after it.
    if (Time::Now() > endTime)
        Complete();
}

ENGINE_DESCRIBE(DebugState) {
    OfferNode(type, "Debugging/Debug Log");
    ENGINE_FIELD(debugMessage);
}

void DebugState::OnPlay() {
    Engine::Log::Info(debugMessage);
    Complete();
}

ENGINE_DESCRIBE(DebugBlackboardMessageState) {
    OfferNode(type, "Debugging/Blackboard Message Log", {}, "BB Log");
    ENGINE_FIELD(debugMessage);
}

void DebugBlackboardMessageState::OnPlay() {
    Engine::Log::Info(debugMessage.Value());
    Complete();
}

ENGINE_DESCRIBE(DistanceDebugState) {
    OfferNode(type, "Debugging/Distance Debug");
    ENGINE_FIELD(target);
}

void DistanceDebugState::FrameUpdate() {
    const Ref<SceneObject>& other = target.Value();
    if (!other)
        return Engine::Log::Info("No target, can't calcualte distance.");
    Engine::Log::Info(
        fmt::format("Distance is: {}.", Engine::Format::Float(Math::Distance(AgentPosition(), other->Position()))));
}

}
