/*
 * Runs a scene's flow as sections that are initialized, started and completed; each of these
 * stages calls a virtual hook and then raises an event. A container is itself a section: it
 * initializes its sub-sections within its own initialization, listens for the completion of the
 * current one, moves on to the next and completes after the last. While saving is on, each change
 * of the current index goes to the store, so that a relaunch can resume there.
 */
#include "levels/sections/GameSection.h"

#include "core/logging/PavroDebugger.h"
#include "engine/storage/Store.h"

namespace PavroKit {

namespace {

constexpr std::string_view logTag = "Game Section";
constexpr int notStarted = -1;

}

ENGINE_DESCRIBE(GameSection) {
    ENGINE_FIELD(initializeOnStart);
    ENGINE_FIELD(startOnInitialization);
    ENGINE_FIELD(boundObjects);
    ENGINE_FIELD(onInitialize);
    ENGINE_FIELD(onWasLoadedFlag);
    ENGINE_FIELD(onStart);
    ENGINE_FIELD(onComplete);
    ENGINE_METHOD(Initialize);
    ENGINE_METHOD(StartSection);
    ENGINE_METHOD(Complete);
    ENGINE_METHOD(RaiseLoadedFlag);
    ENGINE_METHOD(ResetSavedData);
}

void GameSection::OnStarted() {
    if (initializeOnStart)
        Initialize();
}

void GameSection::Initialize() {
    if (isInitialized)
        PavroDebugger::Log(
            logTag, fmt::format("Section ({}) is already initialized, no need to do it agian.", GetType().ShortName()),
            LogType::Info);

    OnInitialized();
    isInitialized = true;
    onInitialize.Raise();
    if (startOnInitialization)
        StartSection();
    else
        SetBoundObjectsActive(false);
}

void GameSection::StartSection() {
    SetBoundObjectsActive(true);
    // Set before the hook, which may complete the section at once. `Complete` then clears the flag
    // inside this call, and setting it afterwards would leave a finished section marked as
    // playing.
    isPlaying = true;
    OnSectionStarted();
    onStart.Raise();
}

void GameSection::Complete() {
    SetBoundObjectsActive(false);
    isPlaying = false;
    OnCompleted();
    onComplete.Raise();
}

void GameSection::SetBoundObjectsActive(bool active) const {
    for (const Ref<SceneObject>& object : boundObjects)
        if (object)
            object->SetActive(active);
}

ENGINE_DESCRIBE(DelaySection) {
    ENGINE_FIELD(delay);
}

void DelaySection::OnSectionStarted() {
    // A section that is started again must drop its old countdown. With a delay of 3, a restart
    // after 2 seconds would otherwise complete 1 second later.
    countdown.Stop();
    countdown = StartRoutine(CompleteAfterDelay());
}

Routine DelaySection::CompleteAfterDelay() {
    co_await Engine::Seconds(delay);
    Complete();
}

ENGINE_DESCRIBE(InstantCompleteSection) {}

ENGINE_DESCRIBE(GameSectionsContainer) {
    ENGINE_FIELD(id);
    ENGINE_FIELD(saveAndLoadActiveSections);
    ENGINE_FIELD(sections);
    ENGINE_FIELD(onSubSectionStart);
    ENGINE_FIELD(onSubSectionComplete);
    ENGINE_METHOD(StartSubSection);
    ENGINE_METHOD(StartNextSectionOrComplete);
}

void GameSectionsContainer::OnInitialized() {
    if (std::erase(sections, nullptr) > 0)
        PavroDebugger::Log(logTag, "A sub-section is missing.", LogType::Error, this);
    // By index, since a listener may add a section.
    for (std::size_t i = 0; i < sections.size(); ++i)
        sections[i]->Initialize();
}

void GameSectionsContainer::OnSectionStarted() {
    const int stored =
        saveAndLoadActiveSections ? Engine::Store::GetInt(ActiveSectionPrefsKey(), notStarted) : notStarted;
    // With 3 sub-sections, nothing stored gives index 0, a stored 1 resumes at the second, and a
    // stored 3 means that the last one had ended, so the container completes at once. A container
    // with no sub-sections completes here too.
    const int index = std::max(stored, 0);
    if (index >= std::ssize(sections))
        return Complete();

    StartSubSection(index);
    if (stored != notStarted)
        sections[index]->RaiseLoadedFlag();
}

void GameSectionsContainer::StartSubSection(int sectionIndex) {
    const Ref<GameSection> section = SectionAt(sectionIndex);
    if (!section)
        return PavroDebugger::Log(logTag, fmt::format("There is no sub-section at index {}.", sectionIndex),
                                  LogType::Error, this);

    // The index and the listener are both in place before the start, because a sub-section may
    // complete inside `StartSection`. The listener would otherwise miss that, and the container
    // would never move on.
    SetActiveSectionIndex(sectionIndex);
    StopFollowingSubSections();
    section->OnComplete().Add(this, [this, section] {
        StopFollowingSubSections();
        onSubSectionComplete.Raise(section);
        StartNextSectionOrComplete();
    });
    section->StartSection();
    // If sub-section 0 completes inside its start and 1 does not, listeners hear the completion of
    // 0, then the start of 1, and then the start of 0.
    onSubSectionStart.Raise(section);
}

void GameSectionsContainer::StartNextSectionOrComplete() {
    if (activeSectionIndex + 1 < std::ssize(sections))
        return StartSubSection(activeSectionIndex + 1);

    SetActiveSectionIndex(activeSectionIndex + 1);
    StopFollowingSubSections();
    Complete();
}

void GameSectionsContainer::StopFollowingSubSections() {
    for (const Ref<GameSection>& section : sections)
        if (section)
            section->OnComplete().Remove(this);
}

void GameSectionsContainer::SetActiveSectionIndex(int index) {
    activeSectionIndex = index;
    if (saveAndLoadActiveSections)
        Engine::Store::SetInt(ActiveSectionPrefsKey(), index);
}

Ref<GameSection> GameSectionsContainer::SectionAt(int index) const {
    return index >= 0 && index < std::ssize(sections) ? sections[index] : nullptr;
}

void GameSectionsContainer::ResetSavedData() {
    // `activeSectionIndex` keeps its value, so the reset shows when the container next starts.
    if (saveAndLoadActiveSections)
        Engine::Store::Delete(ActiveSectionPrefsKey());
    for (const Ref<GameSection>& section : sections)
        if (section)
            section->ResetSavedData();
}

ENGINE_DESCRIBE(GameSectionsContainerActiveOnly) {
    ENGINE_FIELD(sectionsToProcess);
    ENGINE_FIELD(tailingSections);
    ENGINE_METHOD(AddSection);
}

void GameSectionsContainerActiveOnly::OnInitialized() {
    // The candidates must be added before the base call, which initializes whatever `sections`
    // holds by then. The tailing ones come last, and a saved index counts places in this filtered
    // list.
    for (const auto* candidates : {&sectionsToProcess, &tailingSections})
        for (const Ref<GameSection>& section : *candidates)
            if (section && section->Owner()->IsActiveInHierarchy())
                AddSection(section);
    Base::OnInitialized();
}

}
