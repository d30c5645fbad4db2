/*
 * Carries one tutorial step from activation through execution to completion. Activate either
 * executes at once or waits for a cue; Execute shows the guidance and arms whatever will end the
 * step; Complete clears up and reports it. Initialize must come first, because the step is no
 * component and needs the host to run its timer.
 */
#include "economy/casual/tutorials/TutorialStep.h"

#include "economy/casual/tutorials/Guidance.h"
#include "engine/ui/Rect.h"
#include "presentation/services/UIHighlighter.h"

namespace KCasualGameKit {

using PavroKit::UIHighlighter;

ENGINE_DESCRIBE(TutorialStep) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(guide);
    ENGINE_FIELD(savingState);
    ENGINE_FIELD(AutomaticallyExecute);
    ENGINE_FIELD(ExecutionEvent);
    ENGINE_FIELD(onResuming);
    ENGINE_FIELD(useHighlighter);
    ENGINE_FIELD(gosToHighlight);
    ENGINE_FIELD(pointAt);
    ENGINE_FIELD(guidePositionIndex);
    ENGINE_FIELD(dehighlight);
    ENGINE_FIELD(hidePointer);
    ENGINE_FIELD(hideGuideBox);
    ENGINE_FIELD(autoCompleteAfter);
    ENGINE_FIELD(CompletionEvent);
    ENGINE_FIELD(OnActivate);
    ENGINE_FIELD(OnExecuted);
    ENGINE_FIELD(OnCompleted);
    ENGINE_FIELD(OnResumed);
}

void TutorialStep::Activate() {
    // An automatic step returns here, so OnActivate is raised only for steps that wait for their
    // cue.
    if (AutomaticallyExecute)
        return Execute();

    // The callback holds this step's address, so the step must stay where it is in memory while it
    // listens.
    ExecutionEvent.Initialize([this] { Execute(); });
    ExecutionEvent.StartListening();
    OnActivate.Raise();
}

void TutorialStep::Execute() {
    CompletionEvent.Initialize([this] { Complete(); });
    CompletionEvent.StartListening();
    if (autoCompleteAfter > 0)
        autoCompletion = player->StartRoutine(AutoComplete());

    if (UsesHighlighter())
        Highlight();
    if (UsesPointer())
        Point();
    if (UsesGuide())
        ShowGuide();

    ExecutionEvent.StopListening();
    OnExecuted.Raise();
}

void TutorialStep::Complete() {
    if (HidesHighlighter())
        UIHighlighter::RemoveAllHighlightedObjects();
    if (HidesPointer())
        UIHighlighter::RemovePointer();
    if (const auto box = GuideBox::Instance(); box && HidesGuide())
        box->HideGuide();

    // The event and the timer can both end the step; whichever comes first switches the other off,
    // so that it does not complete twice. OnCompleted comes last because the cycle moves on from
    // it.
    CompletionEvent.StopListening();
    autoCompletion.Stop();
    OnCompleted.Raise();
}

void TutorialStep::Resume(SavedAt state) {
    OnResumed.Raise();
    if (onResuming == ResumingAction::ExecuteAndComplete) {
        Execute();
        Complete();
    } else if (state == SavedAt::Execution || onResuming == ResumingAction::Execute) {
        Execute();
    } else if (state == SavedAt::Activation) {
        Activate();
    }
}

void TutorialStep::Highlight() const {
    for (const auto& object : gosToHighlight)
        UIHighlighter::Highlight(object);
}

void TutorialStep::Point() const {
    UIHighlighter::PointAt(pointAt);
}

void TutorialStep::ShowGuide() const {
    if (const auto box = GuideBox::Instance())
        box->ShowGuide(guide, guidePositionIndex);
    else
        Engine::Log::Error("A tutorial step has a guide, but the scene has no guide box.", player.Get());
}

Engine::Routine TutorialStep::AutoComplete() {
    co_await Engine::Seconds(autoCompleteAfter);
    Complete();
}

}
