/*
 * Supplies the motor's actions in their navigating form and sets the speed of the navigation
 * agent. The agent is looked up once on creation, and actions are made on first request and then
 * reused. Speeds go through the influence receiver, which hands the one in force to
 * `ApplyAgentSpeed`.
 */
#include "ai/motor/AINavMotor.h"

#include "ai/agents/AIAgent.h"
#include "ai/motor/NavActions.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::AI3::Motor {

ENGINE_DESCRIBE(AINavMotor) {}

void AINavMotor::OnCreated() {
    // Must come first, as it finds the `agent` used on the next line.
    Base::OnCreated();
    navAgent = agent ? agent->GetCachedComponent<Engine::NavAgent>() : GetComponent<Engine::NavAgent>();
    if (!navAgent)
        PavroDebugger::Log("AI Nav Motor", "It has no navigation agent.", LogType::Error, this);
    SetDefaultAgentSpeed();
}

void AINavMotor::SetAgentSpeed(std::string_view influencerId, float speed) {
    agentSpeedInfluences.AddInfluence(influencerId, speed);
}

void AINavMotor::ResetAgentSpeed(std::string_view influencerId) {
    agentSpeedInfluences.RemoveInfluence(influencerId);
    // Setting the default again makes it the latest speed, so it takes hold.
    SetDefaultAgentSpeed();
}

void AINavMotor::SetDefaultAgentSpeed() {
    // A default speed of 4 with a multiplier of 1.5 gives 6.
    SetAgentSpeed("default", DefaultSpeed() * MovementSpeedMultiplier());
}

void AINavMotor::ApplyAgentSpeed(float speed) {
    if (navAgent)
        navAgent->SetSpeed(speed);
}

template <class NavKind, class Kind>
Kind* AINavMotor::Reuse(std::unique_ptr<Kind>& action) {
    // Without a navigation agent nothing is made, and the null result makes `AIMotor::Request`
    // refuse with `noActionID`.
    if (!action && navAgent)
        action = std::make_unique<NavKind>(*this);
    return action.get();
}

GoToPointAction* AINavMotor::GetGoToPointAction() {
    return Reuse<NavGoToPointAction>(goToPointAction);
}

ChaseTargetAction* AINavMotor::GetChaseTargetAction() {
    return Reuse<NavChaseTargetAction>(chaseTargetAction);
}

GoAroundTargetAction* AINavMotor::GetGoAroundTargetAction() {
    return Reuse<NavGoAroundTargetAction>(goAroundTargetAction);
}

GoThroughPointAction* AINavMotor::GetGoThroughPointAction() {
    return Reuse<NavGoThroughPointAction>(goThroughPointAction);
}

BodyLookAtTargetAction* AINavMotor::GetBodyLookAtTargetAction() {
    return Reuse<NavBodyLookAtTargetAction>(bodyLookAtTargetAction);
}

}
