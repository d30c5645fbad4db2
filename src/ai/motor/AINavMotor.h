/*
 * Declares a motor that walks by means of a navigation agent. It fills in the action getters of
 * its base class with objects it owns, one for each kind, and lets callers influence the walking
 * speed by id. A change of the speed multiplier sets the default speed again.
 */
#pragma once

#include "ai/motor/AIMotor.h"
#include "engine/navigation/NavAgent.h"

namespace PavroKit::AI3::Motor {

/// The motor that walks the navigation mesh, with the `NavAgent` of its object.
class AINavMotor final : public AIMotor {
    ENGINE_TYPE(AINavMotor, AIMotor);

public:
    // Null when none was found on creation.
    const Ref<Engine::NavAgent>& NavAgent() const { return navAgent; }

    /// The latest speed holds.
    void SetAgentSpeed(std::string_view influencerId, float speed);
    /// Back to the default speed, times the multiplier.
    void ResetAgentSpeed(std::string_view influencerId);

private:
    void OnCreated() override;
    void OnMovementSpeedMultiplierChange() override { SetDefaultAgentSpeed(); }

    GoToPointAction* GetGoToPointAction() override;
    ChaseTargetAction* GetChaseTargetAction() override;
    GoAroundTargetAction* GetGoAroundTargetAction() override;
    GoThroughPointAction* GetGoThroughPointAction() override;
    BodyLookAtTargetAction* GetBodyLookAtTargetAction() override;

    template <class NavKind, class Kind>
    Kind* Reuse(std::unique_ptr<Kind>& action);
    void SetDefaultAgentSpeed();
    void ApplyAgentSpeed(float speed);
    void OnSpeedInfluencesCleared() { ApplyAgentSpeed(DefaultSpeed()); }

    Ref<Engine::NavAgent> navAgent;
    // These own the actions, while a category only points at the one it runs. Each stays empty
    // until its kind is first requested, and is then loaded anew for every later request.
    std::unique_ptr<GoToPointAction> goToPointAction;
    std::unique_ptr<ChaseTargetAction> chaseTargetAction;
    std::unique_ptr<GoAroundTargetAction> goAroundTargetAction;
    std::unique_ptr<GoThroughPointAction> goThroughPointAction;
    std::unique_ptr<BodyLookAtTargetAction> bodyLookAtTargetAction;
    // The callbacks are bound to this motor's address.
    InfluenceReceiver<float> agentSpeedInfluences{
        AlwaysReplace, {this, &AINavMotor::ApplyAgentSpeed}, nullptr, {this, &AINavMotor::OnSpeedInfluencesCleared}};
};

}
