/*
 * Drives a list of tutorial steps one after another and stores the place to come back to. A fresh
 * start goes from Activate through Execute to ActivateCurStep; from then on the current step's own
 * events move the cycle forward. After a relaunch OnStarted takes the other path, where Resume
 * replays the saved step and CatchUp works through later ones. Both paths share curStepIndex,
 * which must name an existing step whenever CurStep is called.
 */
#include "economy/casual/tutorials/TutorialCycle.h"

#include "engine/storage/Store.h"

namespace KCasualGameKit {

using Engine::Store;
using SavedAt = TutorialStep::SavedAt;

namespace {

// What follows a cycle's id in its storage keys.
constexpr const char* completedKey = "_completed";
constexpr const char* stepKey = "_step";
constexpr const char* stepStateKey = "_saved_step_state";

}

ENGINE_DESCRIBE(TutorialCycle) {
    ENGINE_FIELD(cycleID);
    ENGINE_FIELD(tiedCycleID);
    ENGINE_FIELD(canRestartAfterCompletion);
    ENGINE_FIELD(activateByDefault);
    ENGINE_FIELD(executionEvent);
    ENGINE_FIELD(steps);
    ENGINE_FIELD(OnActivated);
    ENGINE_FIELD(OnExecuted);
    ENGINE_FIELD(OnCompleted);
    ENGINE_FIELD(OnNoNeedToActivate);
    ENGINE_FIELD(OnStepActivated);
    ENGINE_FIELD(OnStepExecuted);
    ENGINE_FIELD(OnStepCompleted);
    ENGINE_METHOD(Activate);
    ENGINE_METHOD(ForceCompleteCurStep);
}

void TutorialCycle::OnStarted() {
    for (TutorialStep& step : steps)
        step.Initialize(this);

    if (IsCompleted()) {
        if (activateByDefault)
            OnNoNeedToActivate.Raise();
        return;
    }

    // An update may have removed the step that was saved.
    if (const int savedStep = Store::GetInt(cycleID + stepKey, -1); IsStep(savedStep)) {
        curStepIndex = savedStep;
        StartRoutine(Resume(static_cast<SavedAt>(Store::GetInt(cycleID + stepStateKey))));
        OnExecuted.Raise();
    } else if (activateByDefault) {
        Activate();
    }
}

bool TutorialCycle::IsCompleted() const {
    // Only the presence of a key counts, not its value. A cycle that has finished while its tied
    // cycle has not still reads as unfinished, so the next launch returns to its saved step if
    // there is one.
    return Store::Has(cycleID + completedKey) && (tiedCycleID.empty() || Store::Has(tiedCycleID + completedKey));
}

void TutorialCycle::Activate() {
    if (curStepIndex >= 0)
        return;

    // Without a bound event there is nothing to wait for, and the cycle executes in the same call,
    // after OnActivated.
    const bool isBound = executionEvent.Initialize({this, &TutorialCycle::Execute});
    OnActivated.Raise();
    if (isBound)
        executionEvent.StartListening();
    else
        Execute();
}

void TutorialCycle::ForceCompleteCurStep() {
    if (IsStep(curStepIndex))
        CurStep().Complete();
}

void TutorialCycle::Execute() {
    if (steps.empty()) {
        Complete();
    } else {
        curStepIndex = 0;
        // The routine waits a frame before it touches the step, so OnExecuted below is raised
        // before the first step is activated.
        StartRoutine(ActivateCurStep());
    }
    executionEvent.StopListening();
    OnExecuted.Raise();
}

void TutorialCycle::Complete() {
    if (canRestartAfterCompletion) {
        for (const char* key : {completedKey, stepKey, stepStateKey})
            Store::Delete(cycleID + key);
    } else {
        Store::SetInt(cycleID + completedKey, 1);
    }
    OnCompleted.Raise();
}

Engine::Routine TutorialCycle::ActivateCurStep() {
    co_await Engine::NextFrame();
    // Saving and listening both come before Activate, because an automatic step executes inside
    // that call and its OnExecuted would otherwise go unheard.
    if (CurStep().ShouldSaveAtActivation())
        SaveCurStep(SavedAt::Activation);
    ListenToCurStep();
    CurStep().Activate();
    OnStepActivated.Raise(curStepIndex);
}

void TutorialCycle::ListenToCurStep() {
    CurStep().OnExecuted.Add(this, &TutorialCycle::OnCurStepExecuted);
    CurStep().OnCompleted.Add(this, &TutorialCycle::OnCurStepCompleted);
}

void TutorialCycle::SaveCurStep(SavedAt state) const {
    Store::SetInt(cycleID + stepKey, curStepIndex);
    Store::SetInt(cycleID + stepStateKey, static_cast<int>(state));
}

void TutorialCycle::OnCurStepExecuted() {
    if (CurStep().ShouldSaveAtExecution())
        SaveCurStep(SavedAt::Execution);
    OnStepExecuted.Raise(curStepIndex);
}

void TutorialCycle::OnCurStepCompleted() {
    // With the listeners gone, completing this step again can no longer move the cycle on.
    CurStep().OnExecuted.Remove(this, &TutorialCycle::OnCurStepExecuted);
    CurStep().OnCompleted.Remove(this, &TutorialCycle::OnCurStepCompleted);
    OnStepCompleted.Raise(curStepIndex);

    if (curStepIndex >= LastIndex())
        return Complete();
    ++curStepIndex;
    StartRoutine(ActivateCurStep());
}

Engine::Routine TutorialCycle::Resume(SavedAt state) {
    co_await Engine::NextFrame();
    const int savedStep = curStepIndex;
    ListenToCurStep();
    // The first step has no earlier ones whose guidance could be restored. For the others it waits
    // until the resumed step executes.
    if (savedStep > 0)
        CurStep().OnExecuted.Add(this, &TutorialCycle::RestoreGuidance);

    if (CurStep().GetOnResumeAction() != ResumingAction::Skip)
        CurStep().Resume(state);
    else if (++curStepIndex < LastIndex())
        StartRoutine(ActivateCurStep());
    else
        Complete();

    // A changed index means that the saved step was left behind during this call.
    if (curStepIndex != savedStep)
        CatchUp();
}

void TutorialCycle::CatchUp() {
    // The steps passed here have no listeners from the cycle yet, since ActivateCurStep adds them
    // a frame later. Completing one therefore does not advance the index, and the loop has to.
    for (; IsStep(curStepIndex); ++curStepIndex) {
        Engine::Log::Info(fmt::format("<b>The current step is: {}</b>", curStepIndex));
        if (!CatchUpWithCurStep())
            return;
    }
    // After the last of 4 steps the loop ends with 4, which CurStep could not read; this brings it
    // back to 3.
    curStepIndex = LastIndex();
}

bool TutorialCycle::CatchUpWithCurStep() {
    TutorialStep& step = CurStep();
    if (step.GetSavingState() == SavingState::None) {
        step.Complete();
        return true;
    }

    // A step that is not saved at all was dealt with above, so this is true for OnExecution alone.
    const bool savesOnlyAtExecution = !step.ShouldSaveAtActivation();
    if (savesOnlyAtExecution && !step.AutomaticallyExecute)
        return false;

    step.OnResumed.Raise();
    switch (step.GetOnResumeAction()) {
    case ResumingAction::Execute:
        step.Execute();
        // Called by hand because nobody listens to the step yet; it saves the step and raises
        // OnStepExecuted.
        OnCurStepExecuted();
        return !savesOnlyAtExecution;
    case ResumingAction::ExecuteAndComplete: step.Complete(); return true;
    case ResumingAction::Skip:
        if (savesOnlyAtExecution)
            Engine::Log::Info("Should skip");
        return true;
    default: return false;
    }
}

void TutorialCycle::RestoreGuidance() {
    bool isHighlightSettled = false;
    bool isPointerSettled = false;
    // Walks back from the step before the current one, and the nearest step that shows or hides
    // something decides. If step 0 highlights, step 1 dehighlights and step 2 points, resuming at
    // step 3 brings back the pointer but no highlight. A step that does both counts as hiding,
    // since completing it turned its own guidance off.
    for (int i = curStepIndex - 1; i >= 0 && !(isHighlightSettled && isPointerSettled); --i) {
        const TutorialStep& step = steps[i];
        if (!isHighlightSettled && (step.HidesHighlighter() || step.UsesHighlighter())) {
            isHighlightSettled = true;
            if (!step.HidesHighlighter())
                step.Highlight();
        }
        if (!isPointerSettled && (step.HidesPointer() || step.UsesPointer())) {
            isPointerSettled = true;
            if (!step.HidesPointer())
                step.Point();
        }
    }
}

}
