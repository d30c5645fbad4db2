#pragma once

#include "audio/players/SFXClip.h"
#include "core/easing/Easing.h"
#include "puzzle/flow/Level.h"

namespace Engine {
class Image;
class Label;
class ParticleEffect;
}

namespace PavroKit::Puzzle {

class LevelTimer;

/// Plays a level's sections on the board. Its static events are what holds the rest of the puzzle together.
class LevelManager final : public Component {
    ENGINE_TYPE(LevelManager, Component);

public:
    /// The marker of one section in the level's progress display.
    struct SectionUI {
        ENGINE_RECORD(SectionUI);

        Ref<SceneObject> sectionGO;
        Ref<SceneObject> sectionCheckMarkGO;
    };

    /// After its first section has started.
    static Event<>& OnLevelStart() { return Engine::Global<Events>().onLevelStart; }
    /// Then, unless the level is being resumed.
    static Event<>& OnLevelFreshStart() { return Engine::Global<Events>().onLevelFreshStart; }
    static Event<>& OnLevelWon() { return Engine::Global<Events>().onLevelWon; }
    /// Only on a retry: until then the player may still buy time.
    static Event<>& OnLevelLost() { return Engine::Global<Events>().onLevelLost; }
    static Event<>& OnSectionStart() { return Engine::Global<Events>().onSectionStart; }
    /// With whether it was won.
    static Event<bool>& OnSectionConcluded() { return Engine::Global<Events>().onSectionConcluded; }
    /// With whether it runs.
    static Event<bool>& OnLevelStateChange() { return Engine::Global<Events>().onLevelStateChange; }
    /// The board is being cleared: with true after every won section, with false on a retry.
    static Event<bool>& OnLevelConcluded() { return Engine::Global<Events>().onLevelConcluded; }
    static Event<>& OnLevelCelebrationComplete() { return Engine::Global<Events>().onLevelCelebrationComplete; }

    bool IsLevelInProgress() const { return islevelInProgress; }
    const Ref<Level>& CurrentLevel() const { return currentLevel; }
    /// The copy on the board.
    const Ref<LevelSection>& CurrentLevelSection() const { return currentLevelSection; }
    int CurrentLevelNumber() const { return currentLevelNumber; }
    /// The current section's clock, and the game's time between sections.
    double SectionClock() const { return currentLevelSection ? currentLevelSection->Clock() : Time::PreciseNow(); }

    void StartLevel(const Ref<Level>& level, int levelNumber, int sectionIndex, bool freshStart);
    void StartSection(const Ref<LevelSection>& original);
    void ConcludeSection(bool won) { StartRoutine(ConcludingSection(won)); }
    /// Moves on to the next section, or wins the level.
    void WinSection();

    void RestartLevel();
    void StartNextLevel();
    /// Lets a lost section go on, with its pads where they lie.
    void AddExtraTime(float seconds);

protected:
    void OnCreated() override;

private:
    struct Events {
        Event<> onLevelStart;
        Event<> onLevelFreshStart;
        Event<> onLevelWon;
        Event<> onLevelLost;
        Event<> onSectionStart;
        Event<bool> onSectionConcluded;
        Event<bool> onLevelStateChange;
        Event<bool> onLevelConcluded;
        Event<> onLevelCelebrationComplete;
    };

    Routine ConcludingSection(bool won);
    Routine Fade(float from, float to);
    void DestroySection();

    std::vector<SectionUI> sectionUI;
    float delayPreSectionConclude = 2;
    Ref<Engine::Label> levelNumberText;
    SFXClips sectionWinSFX;
    Ref<Engine::ParticleEffect> sectionWinVFX;
    Ref<Engine::Image> sectionFader;
    /// Each half of the fade between sections.
    float introAnimationDuration = 1;
    // Content may set these, but the fade has no use for them.
    float sectionIntroActionThreshold = 0.9f;
    EasingType introMotionType;
    float introAnimationDelay = 0.5f;
    float outroAnimationDuration = 0.5f;
    EasingType outroMotionType;

    Ref<LevelTimer> levelTimer;
    Ref<Level> currentLevel;
    Ref<LevelSection> currentLevelSection;
    int currentLevelNumber = 0;
    int currentLevelSectionIndex = 0;
    bool islevelInProgress = false;
};

}
