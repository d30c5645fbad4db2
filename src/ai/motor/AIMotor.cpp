/*
 * Turns requests to move or turn into actions and keeps them running. A request first clears its
 * category, then loads its data into the motor's reusable action and starts it. From there the
 * frame, late and physics updates drive the active actions until they complete or are interrupted.
 * Movement and rotation have separate categories, so an agent can walk and turn towards a target
 * at the same time. Derived motors supply the actions themselves.
 */
#include "ai/motor/AIMotor.h"

#include "ai/agents/AIAgent.h"

namespace PavroKit::AI3::Motor {

using enum AIMotor::ActionCategories;

ENGINE_DESCRIBE(AIMotor) {}

// A null action is refused before anything is interrupted, so a motor that cannot act leaves the
// running action alone. A refused request drops both callbacks without calling them.
template <class Action>
int AIMotor::Request(ActionCategories category, Action* action, const typename Action::Request& request,
                     Callback<> onComplete, Callback<> onInterruption) {
    // The running action may be this very object, so it ends before it is given the new request.
    if (!action || !PrepareCategoryForNewAction(category))
        return noActionID;
    action->Initialize(request);
    // The category checks its blockers once more, since the callback of the interrupted action may
    // have added one.
    return StartAction(category, *action, std::move(onComplete), std::move(onInterruption));
}

int AIMotor::GoToPoint(Vec3 destination, Callback<> onComplete, Callback<> onInterruption) {
    // This only logs. The refusal itself comes from `Request`, which returns `noActionID`.
    if (!CanCategoryAct(MainMovement))
        Engine::Log::Error(fmt::format("Can't start new action {}", Name()), Owner().Get());
    return Request(MainMovement, GetGoToPointAction(), {destination}, std::move(onComplete), std::move(onInterruption));
}

int AIMotor::ChaseTarget(const ChaseTargetAction::Request& request, Callback<> onComplete, Callback<> onInterruption) {
    return Request(MainMovement, GetChaseTargetAction(), request, std::move(onComplete), std::move(onInterruption));
}

int AIMotor::GoToPointAroundTarget(const GoAroundTargetAction::Request& request, Callback<> onComplete,
                                   Callback<> onInterruption) {
    return Request(MainMovement, GetGoAroundTargetAction(), request, std::move(onComplete), std::move(onInterruption));
}

int AIMotor::GoThroughPoint(const GoThroughPointAction::Request& request, Callback<> onComplete,
                            Callback<> onInterruption) {
    return Request(MainMovement, GetGoThroughPointAction(), request, std::move(onComplete), std::move(onInterruption));
}

int AIMotor::BodyLookAtTarget(const BodyLookAtTargetAction::Request& request, Callback<> onComplete,
                              Callback<> onInterruption) {
    return Request(MainRotation, GetBodyLookAtTargetAction(), request, std::move(onComplete),
                   std::move(onInterruption));
}

void AIMotor::StopAction(int actionId, ActionCategories category) {
    // A category that was never made has nothing to stop, and is not made just for this.
    if (MotorActionCategory* found = FindCategory(category))
        found->InterruptActiveAction(actionId);
}

bool AIMotor::CanCategoryAct(ActionCategories category) const {
    const MotorActionCategory* found = FindCategory(category);
    // Blockers live in the category, so one that does not exist yet counts as free.
    return !found || found->CanAct();
}

bool AIMotor::PrepareCategoryForNewAction(ActionCategories category) {
    if (!CanCategoryAct(category))
        return false;
    // The interrupted requester's callback has already run when this returns, even if the caller
    // then starts nothing.
    InterruptCategoryActiveAction(category);
    return true;
}

// Only the address of `action` is kept, so the caller must keep the object alive for as long as it
// runs.
int AIMotor::StartAction(ActionCategories category, MotorAction& action, Callback<> onComplete,
                         Callback<> onInterrupt) {
    return Category(category).StartAction(action, std::move(onComplete), std::move(onInterrupt));
}

MotorActionCategory& AIMotor::Category(ActionCategories category) {
    if (MotorActionCategory* found = FindCategory(category))
        return *found;
    // The category sits behind a pointer because entries move when the vector grows, while a
    // running action's `OnCompletion` is bound to the address of its category.
    allMotorActionCategories.push_back({category, std::make_unique<MotorActionCategory>()});
    return *allMotorActionCategories.back().category;
}

MotorActionCategory* AIMotor::FindCategory(ActionCategories category) const {
    const auto found = std::ranges::find(allMotorActionCategories, category, &CategoryEntry::key);
    return found == allMotorActionCategories.end() ? nullptr : found->category.get();
}

void AIMotor::OnCreated() {
    Base::OnCreated();
    // A derived motor that needs `agent` in its own `OnCreated` must call this one first.
    agent = GetComponent<AIAgent>();
}

// Indexing, with the size read anew each round, stays valid when the vector grows during a step.
// The step may also end the action, so `action` is not touched after it.
template <auto isWanted, auto step>
void AIMotor::TickActions() {
    // A requester's callback may add a category.
    for (std::size_t i = 0; i < allMotorActionCategories.size(); ++i)
        if (MotorAction* action = allMotorActionCategories[i].category->ActiveAction(); action && (action->*isWanted)())
            (action->*step)();
}

void AIMotor::FrameUpdate() {
    Base::FrameUpdate();
    // Actions take part in this update unless they override `UseUpdate`; the late and physics
    // updates must be asked for.
    TickActions<&MotorAction::UseUpdate, &MotorAction::OnUpdate>();
}

void AIMotor::LateFrameUpdate() {
    Base::LateFrameUpdate();
    TickActions<&MotorAction::UseLateUpdate, &MotorAction::OnLateUpdate>();
}

void AIMotor::PhysicsUpdate() {
    Base::PhysicsUpdate();
    TickActions<&MotorAction::UseFixedUpdate, &MotorAction::OnFixedUpdate>();
}

void AIMotor::OnDisabled() {
    Base::OnDisabled();
    // The actions stay active and their requesters are not told, so they go on when the motor is enabled again.
    for (const CategoryEntry& entry : allMotorActionCategories)
        if (MotorAction* action = entry.category->ActiveAction())
            action->Interrupt();
}

}
