/*
 * Answers a level that is about to conclude by setting the time scale to 0, showing the main group
 * and revealing the suitable sections in list order. `Show` initializes all of these sections
 * first, then `Reveal` processes them one at a time. The two sides meet in `processingSection`: it
 * is set before a section's `Process` and cleared by that section's `onEnd`, which lets the
 * routine move on. A pointer press in the meantime asks the current section to fast-forward.
 */
#include "levels/ending/LevelEndScreen.h"

#include "core/influences/TimeScaler.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/utilities/Annotations.h"
#include "engine/input/Input.h"
#include "levels/progress/ProgressManager.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit {

namespace {

constexpr std::string_view timeScaleId = "level_end_screen";

}

ENGINE_DESCRIBE(LevelEndScreenSection) {
    ENGINE_FIELD(appearOnWin);
    ENGINE_FIELD(appearOnLoss);
    ENGINE_FIELD(appearOnQuit);
    ENGINE_FIELD(extraConditions);
    ENGINE_FIELD(canBeFastForwarded);
    ENGINE_FIELD(sectionContainerUIEG);
}

bool LevelEndScreenSection::ShouldAppear(LevelEndState state) {
    const bool suitsEnding = (state == LevelEndState::Win && appearOnWin) ||
                             (state == LevelEndState::Fail && appearOnLoss) ||
                             (state == LevelEndState::Quit && appearOnQuit);
    // The order matters: `CanAppear` runs only for an ending that suits the section, and may look
    // up what `OnInitialize` needs. Without `extraConditions` nothing more is asked.
    return suitsEnding && CanAppear() && (!extraConditions || extraConditions->Evaluate());
}

void LevelEndScreenSection::Initialize(LevelEndState state) {
    levelEndState = state;
    OnInitialize();
}

void LevelEndScreenSection::Process(Callback<> whenEnded) {
    onEnd = std::move(whenEnded);
    processing = sectionContainerUIEG->StartRoutine(Processing());
}

void LevelEndScreenSection::FastForwardOrder() {
    if (!canBeFastForwarded)
        return;
    // Stopped before the jump, so the routine cannot go on revealing or call `onEnd` a second
    // time.
    processing.Stop();
    FastForward();
    onEnd();
}

void LevelEndScreenSection::FastForward() {
    // `FastForwardOrder` still calls `onEnd` after this, so the screen moves on to the next
    // section.
    Engine::Log::Error("Fast-forwarding is not implemented for this section of the level end screen.");
}

Routine LevelEndScreenSection::Processing() {
    // A kind without its own `Processing` counts as revealed at once, and the next section
    // follows.
    onEnd();
    co_return;
}

ENGINE_DESCRIBE(LevelEndScreenSectionsContainer) {
    ENGINE_FIELD(sections);
    type.ShortForm("sections");
    type.Annotate(PolymorphicListContainerAttribute{"sections", true, "Section", "Sections"});
}

ENGINE_DESCRIBE(LevelEndScreen) {
    ENGINE_FIELD(mainUIEG);
    ENGINE_FIELD(homeScene).Check(SceneManagement::NamesAScene{});
    ENGINE_FIELD(sectionsContainer);
    ENGINE_METHOD(LoadHomeScene);
}

void LevelEndScreen::OnEnabled() {
    ProgressManager::OnLevelAboutToConclude().Add(
        this, [this](const Ref<GameLevel>&, int, LevelEndState state) { Show(state); });
}

void LevelEndScreen::OnDisabled() {
    ProgressManager::OnLevelAboutToConclude().Remove(this);
}

void LevelEndScreen::OnDestroyed() {
    // Lifts the freeze that `Show` set; nothing else in this class does, so it lasts as long as
    // the screen.
    TimeScaler::RemoveTimeScaleControl(timeScaleId);
}

void LevelEndScreen::FrameUpdate() {
    if (processingSection && Engine::Input::WasPointerPressed())
        processingSection->FastForwardOrder();
}

void LevelEndScreen::Show(LevelEndState state) {
    TimeScaler::SetTimeScale(timeScaleId, 0);
    mainUIEG->ChangeVisibility(true);

    std::vector<LevelEndScreenSection*> sectionsToProcess;
    for (const auto& section : sectionsContainer.sections) {
        KUI::UIElementsGroup& group = *section->SectionContainerUIEG();
        if (!section->ShouldAppear(state)) {
            group.Owner()->SetActive(false);
            continue;
        }
        // Active but hidden, it takes its room in the layout before it is revealed.
        group.DeactivateWhileInvisible = false;
        group.ChangeVisibilityImmediate(false);
        group.Owner()->SetActive(true);
        section->Initialize(state);
        sectionsToProcess.push_back(section.get());
    }
    StartRoutine(Reveal(std::move(sectionsToProcess)));
}

Routine LevelEndScreen::Reveal(std::vector<LevelEndScreenSection*> sectionsToProcess) {
    for (LevelEndScreenSection* section : sectionsToProcess) {
        // Set before `Process`, since a section may call `onEnd` while still inside it. Set
        // afterwards, the marker would miss that call and the loop below would wait for good.
        processingSection = section;
        section->SectionContainerUIEG()->ChangeVisibility(true);
        section->Process({this, [this] { processingSection = nullptr; }});
        while (processingSection)
            co_await Engine::NextFrame();
    }
}

void LevelEndScreen::LoadHomeScene() {
    // The game stays frozen until the scene is gone: a hit or a pickup on the way would be saved into the next run.
    SceneManagement::PavroSceneManager::LoadScene(homeScene.Value());
}

}
