#pragma once

#include "core/events/Events.h"
#include "economy/casual/tutorials/TutorialStep.h"

namespace KCasualGameKit {

/// Runs the steps of a tutorial in order, and after a restart picks it up at the step that was last saved.
class TutorialCycle final : public Engine::Component {
    ENGINE_TYPE(TutorialCycle, Engine::Component);

public:
    /// Waits for its execution event, or executes at once without one. Ignored once it has run.
    void Activate();
    void ForceCompleteCurStep();
    const std::string& GetCycleID() const { return cycleID; }

    Engine::Event<> OnActivated;
    Engine::Event<> OnExecuted;
    Engine::Event<> OnCompleted;
    /// It would have activated by default, but was completed in an earlier run.
    Engine::Event<> OnNoNeedToActivate;
    // With the step's index.
    PavroKit::IntEvent OnStepActivated;
    PavroKit::IntEvent OnStepExecuted;
    PavroKit::IntEvent OnStepCompleted;

protected:
    void OnStarted() override;

private:
    bool IsCompleted() const;
    bool IsStep(int index) const { return index >= 0 && index <= LastIndex(); }
    int LastIndex() const { return static_cast<int>(steps.size()) - 1; }
    TutorialStep& CurStep() { return steps[curStepIndex]; }

    void Execute();
    void Complete();
    Engine::Routine ActivateCurStep();
    void ListenToCurStep();
    void SaveCurStep(TutorialStep::SavedAt state) const;
    void OnCurStepExecuted();
    void OnCurStepCompleted();

    Engine::Routine Resume(TutorialStep::SavedAt state);
    void CatchUp();
    /// True when the tutorial moves on past the current step.
    bool CatchUpWithCurStep();
    /// Brings back the highlight and the pointer that earlier steps had left on.
    void RestoreGuidance();

    std::string cycleID = "tutorialCycle";
    /// It does not count as completed until that cycle is too.
    std::string tiedCycleID;
    bool canRestartAfterCompletion = false;
    bool activateByDefault = false;
    PavroKit::ListenToEvent executionEvent;
    std::vector<TutorialStep> steps;

    /// -1 until it runs; it stays at the last step afterwards.
    int curStepIndex = -1;
};

}
