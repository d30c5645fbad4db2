/*
 * Moves a component through its life: created once, then enabled and disabled as its switch and
 * its object's activity change, and finally torn down in stages. Reconcile compares the wanted
 * state with the current one and makes the callbacks for the difference, so callers only change a
 * condition and call it. Routines are hosted here, while delayed calls are passed on to the
 * scheduler.
 */
#include "engine/scene/Component.h"

#include "engine/routine/Scheduler.h"
#include "engine/scene/CallLists.h"

namespace Engine {

ENGINE_DESCRIBE(Component) {
    ENGINE_FIELD_AS("enabled", enabledSwitch);
    ENGINE_METHOD(SetEnabled);
}

void Component::SetEnabled(bool enabled) {
    enabledSwitch = enabled;
    if (lifeCycle.created)
        Reconcile();
}

void Component::Reconcile() {
    const auto isActive = [this] { return !IsBeingTornDown() && owningObject->IsActiveInHierarchy(); };
    if (lifeCycle.creating)
        return;
    if (!lifeCycle.created && isActive()) {
        // Both flags are set before the callback. If OnCreated calls SetEnabled, the nested
        // Reconcile returns early, and the switch is read below, after creation.
        lifeCycle.created = lifeCycle.creating = true;
        Guarded(this, [this] { OnCreated(); });
        lifeCycle.creating = false;
    }

    const bool shouldRun = enabledSwitch && isActive();
    if (shouldRun == lifeCycle.running)
        return;
    // Set before the callbacks, so that an OnEnabled that disables its own component gets a nested
    // Reconcile that sees it running and calls OnDisabled.
    lifeCycle.running = shouldRun;
    if (shouldRun) {
        CallLists::Current().Add(*this);
        Guarded(this, [this] { OnEnabled(); });
    } else {
        CallLists::Current().Remove(*this);
        Guarded(this, [this] { OnDisabled(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.coroutine || IsBeingTornDown() || !owningObject->IsActiveInHierarchy())
        return {};
    // Ended routines are cleared out only when the vector is full. With 8 of 8 places taken and 5
    // routines ended, 3 remain and the push needs no new memory.
    if (hostedRoutines.size() == hostedRoutines.capacity())
        std::erase_if(hostedRoutines, [](const auto& hosted) { return !hosted->IsRunning(); });
    // Listed before its first step, so that StopAllRoutines called within that step reaches it
    // too.
    hostedRoutines.push_back(routine.coroutine);
    routine.coroutine->Step();
    return RoutineHandle(std::move(routine.coroutine));
}

void Component::StopAllRoutines() {
    while (!hostedRoutines.empty()) {
        // Taken off the list before it is stopped, since destroying its frame runs destructors
        // that may come back to this list. The latest goes first.
        const auto routine = std::move(hostedRoutines.back());
        hostedRoutines.pop_back();
        routine->Stop();
    }
}

void Component::CallLater(std::string_view name, float seconds, Callback<> callback) {
    Scheduler::Current().AddCall(*this, name, seconds, std::move(callback));
}

void Component::CancelCalls(std::string_view name) {
    Scheduler::Current().CancelCalls(*this, name);
}

bool Component::IsCallPending(std::string_view name) const {
    return Scheduler::Current().HasCall(*this, name);
}

void Component::WatchOwner(std::initializer_list<ObjectChange> changes) {
    for (const ObjectChange change : changes)
        watchedChanges |= static_cast<std::uint8_t>(change);
    if (owningObject)
        owningObject->watchedChanges |= watchedChanges;
}

const std::string& Component::StoredName() const {
    static const std::string destroyed = "(destroyed)";
    return owningObject ? owningObject->Name() : destroyed;
}

void Component::TearDown(TeardownStage stage) {
    switch (stage) {
    case TeardownStage::Doom: StopAllRoutines(); break;
    case TeardownStage::Disable: Reconcile(); break;
    case TeardownStage::Notify:
        watchedChanges = 0;
        // A component that was never created gets no OnDestroyed, so the two callbacks stay
        // paired.
        if (lifeCycle.created)
            Guarded(this, [this] { OnDestroyed(); });
        break;
    case TeardownStage::Unlink: std::erase(owningObject->components, this); break;
    }
}

}
