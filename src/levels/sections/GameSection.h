#pragma once

#include "core/Core.h"
#include "core/saving/IResettable.h"

namespace PavroKit {

/// One step of a scene's flow. Its bound objects are active while it plays, and content wires the rest to its events.
class GameSection : public Component, public IResettable {
    ENGINE_TYPE(GameSection, Component);

public:
    void Initialize();
    /// A section that completes inside this call raises `OnComplete` before `OnStart`.
    void StartSection();
    void Complete();
    void RaiseLoadedFlag() { onWasLoadedFlag.Raise(); }

    bool IsInitialized() const { return isInitialized; }
    bool IsPlaying() const { return isPlaying; }
    virtual std::span<const Ref<GameSection>> GetSubSections() const { return {}; }
    void ResetSavedData() override {}

    Event<>& OnInitialize() { return onInitialize; }
    /// Follows `OnStart` when a launch resumes at this section.
    Event<>& OnWasLoadedFlag() { return onWasLoadedFlag; }
    Event<>& OnStart() { return onStart; }
    Event<>& OnComplete() { return onComplete; }

protected:
    void OnStarted() final;

    // Each runs just before its event.
    virtual void OnInitialized() {}
    virtual void OnSectionStarted() {}
    virtual void OnCompleted() {}

private:
    void SetBoundObjectsActive(bool active) const;

    bool initializeOnStart = false;
    bool startOnInitialization = false;
    std::vector<Ref<SceneObject>> boundObjects;
    Event<> onInitialize;
    Event<> onWasLoadedFlag;
    Event<> onStart;
    Event<> onComplete;

    bool isInitialized = false;
    bool isPlaying = false;
};

/// Completes after some game seconds, unless something has completed it before.
class DelaySection final : public GameSection {
    ENGINE_TYPE(DelaySection, GameSection);

    void OnSectionStarted() override;
    void OnCompleted() override { countdown.Stop(); }
    Routine CompleteAfterDelay();

    float delay = 3;

    RoutineHandle countdown;
};

/// A step that only raises its events.
class InstantCompleteSection final : public GameSection {
    ENGINE_TYPE(InstantCompleteSection, GameSection);

    void OnSectionStarted() override { Complete(); }
};

/// Plays its sub-sections one after another, and can resume at the right one after a restart. Once it has completed,
/// later launches complete it at once, until it is reset.
class GameSectionsContainer : public GameSection {
    ENGINE_TYPE(GameSectionsContainer, GameSection);

public:
    const std::vector<Ref<GameSection>>& Sections() const { return sections; }
    std::span<const Ref<GameSection>> GetSubSections() const override { return sections; }

    /// -1 before the start, and one past the last sub-section after the end.
    int ActiveSectionIndex() const { return activeSectionIndex; }
    void SetActiveSectionIndex(int index);
    /// None before the start and after the end.
    Ref<GameSection> GetActiveSubSection() const { return SectionAt(activeSectionIndex); }
    std::string ActiveSectionPrefsKey() const { return (id.empty() ? Name() : id) + "_ACTIVE_GAME_SECTION"; }

    void StartSubSection(int sectionIndex);
    void StartNextSectionOrComplete();
    void ResetSavedData() override;

    Event<Ref<GameSection>>& OnSubSectionStart() { return onSubSectionStart; }
    Event<Ref<GameSection>>& OnSubSectionComplete() { return onSubSectionComplete; }

protected:
    void OnInitialized() override;
    void OnSectionStarted() override;

    std::vector<Ref<GameSection>> sections;

private:
    Ref<GameSection> SectionAt(int index) const;
    void StopFollowingSubSections();

    std::string id;
    bool saveAndLoadActiveSections = true;
    Event<Ref<GameSection>> onSubSectionStart;
    Event<Ref<GameSection>> onSubSectionComplete;

    int activeSectionIndex = -1;
};

/// A container that takes on those of its candidates whose objects are active when it is initialized.
class GameSectionsContainerActiveOnly final : public GameSectionsContainer {
    ENGINE_TYPE(GameSectionsContainerActiveOnly, GameSectionsContainer);

public:
    void AddSection(Ref<GameSection> section) { sections.push_back(std::move(section)); }

protected:
    void OnInitialized() override;

private:
    std::vector<Ref<GameSection>> sectionsToProcess;
    std::vector<Ref<GameSection>> tailingSections;
};

}
