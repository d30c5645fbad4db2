#pragma once

#include "core/conditions/Condition.h"
#include "levels/progress/GameLevel.h"

namespace PavroKit {

namespace KUI {
class UIElementsGroup;
}

/// One part of the level-end screen.
class LevelEndScreenSection : public Engine::Described {
    ENGINE_TYPE(LevelEndScreenSection, Engine::Described);

public:
    const Ref<KUI::UIElementsGroup>& SectionContainerUIEG() const { return sectionContainerUIEG; }

    bool ShouldAppear(LevelEndState state);
    /// Fills it in, while the run's values are still there.
    void Initialize(LevelEndState state);
    /// Reveals it; the next section waits for `whenEnded`.
    void Process(Callback<> whenEnded);
    /// Cuts the reveal short, if the section allows that.
    void FastForwardOrder();

protected:
    LevelEndScreenSection() = default;

    virtual void OnInitialize() {}
    virtual bool CanAppear() { return true; }
    /// Jumps to the end of `Processing`. A kind that can be fast-forwarded must override it.
    virtual void FastForward();
    /// Must call `onEnd`.
    virtual Routine Processing();

    LevelEndState levelEndState = LevelEndState::Win;
    Callback<> onEnd;

private:
    bool appearOnWin = false;
    bool appearOnLoss = false;
    bool appearOnQuit = false;
    std::shared_ptr<ConditionsGroup> extraConditions;
    bool canBeFastForwarded = false;
    Ref<KUI::UIElementsGroup> sectionContainerUIEG;

    RoutineHandle processing;
};

/// Content may write just the list.
struct LevelEndScreenSectionsContainer {
    ENGINE_RECORD(LevelEndScreenSectionsContainer);

    std::vector<std::shared_ptr<LevelEndScreenSection>> sections;
};

/// Freezes the game when the level ends, and reveals the sections that suit the ending one after another.
class LevelEndScreen final : public Component {
    ENGINE_TYPE(LevelEndScreen, Component);

public:
    void LoadHomeScene();

protected:
    void OnEnabled() override;
    void FrameUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Show(LevelEndState state);
    Routine Reveal(std::vector<LevelEndScreenSection*> sectionsToProcess);

    Ref<KUI::UIElementsGroup> mainUIEG;
    PavroString homeScene{"Main Menu"};
    LevelEndScreenSectionsContainer sectionsContainer;

    LevelEndScreenSection* processingSection = nullptr;
};

}
