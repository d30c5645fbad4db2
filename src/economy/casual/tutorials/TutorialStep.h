#pragma once

#include "core/events/ListenToEvent.h"

namespace Engine {
class Rect;
}

namespace KCasualGameKit {

/// When a cycle saves a step as the place to resume at.
enum class SavingState { None = 0, OnActivation = 1, OnExecution = 2, OnActivationAndExecution = 3 };
enum class ResumingAction { None = 0, Execute = 1, ExecuteAndComplete = 2, Skip = 3 };

/// One step of a `TutorialCycle`: activated, it waits for its cue; executed, it guides the player until it completes.
class TutorialStep {
    ENGINE_RECORD(TutorialStep);

public:
    /// How far a step had come when it was saved. The numbers are stored.
    enum class SavedAt { Activation = 0, Execution = 1 };

    /// `host` runs its routines.
    void Initialize(Engine::Ref<Engine::Component> host) { player = std::move(host); }

    void Activate();
    void Execute();
    void Complete();
    void Resume(SavedAt state);

    void Highlight() const;
    void Point() const;
    void ShowGuide() const;

    bool ShouldSaveAtActivation() const { return SavesAt(SavingState::OnActivation); }
    bool ShouldSaveAtExecution() const { return SavesAt(SavingState::OnExecution); }
    bool UsesHighlighter() const { return useHighlighter; }
    bool UsesPointer() const { return static_cast<bool>(pointAt); }
    bool UsesGuide() const { return !guide.empty(); }
    bool HidesHighlighter() const { return dehighlight; }
    bool HidesPointer() const { return hidePointer; }
    bool HidesGuide() const { return hideGuideBox; }
    const std::string& GetGuide() const { return guide; }
    ResumingAction GetOnResumeAction() const { return onResuming; }
    SavingState GetSavingState() const { return savingState; }

    /// Activating it executes it, without waiting for `ExecutionEvent`.
    bool AutomaticallyExecute = true;
    PavroKit::ListenToEvent ExecutionEvent;
    PavroKit::ListenToEvent CompletionEvent;

    Engine::Event<> OnActivate;
    Engine::Event<> OnExecuted;
    Engine::Event<> OnCompleted;
    /// The game was closed in the middle of the cycle, and has come back to this step.
    Engine::Event<> OnResumed;

private:
    bool SavesAt(SavingState moment) const {
        return savingState == moment || savingState == SavingState::OnActivationAndExecution;
    }
    Engine::Routine AutoComplete();

    /// For authors only.
    std::string name;
    std::string guide;
    SavingState savingState = SavingState::None;
    ResumingAction onResuming = ResumingAction::None;

    // What executing turns on.
    bool useHighlighter = false;
    std::vector<Engine::Ref<Engine::SceneObject>> gosToHighlight;
    Engine::Ref<Engine::Rect> pointAt;
    int guidePositionIndex = 0;

    // What completing turns off.
    bool dehighlight = false;
    bool hidePointer = false;
    bool hideGuideBox = false;

    /// Game seconds after its execution; 0 or less for never.
    float autoCompleteAfter = 0;

    Engine::Ref<Engine::Component> player;
    Engine::RoutineHandle autoCompletion;
};

}
