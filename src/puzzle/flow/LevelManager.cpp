/*
 * Runs a level section by section: it clones each section onto the board, and on a win celebrates,
 * clears the board behind a fade and starts the next one or declares the level won. A lost section
 * stays on the board until the player retries or gets extra time. Other code follows along through
 * the static events, so the order in which they are raised matters, as does the in-progress flag,
 * which also decides whether the section saves its state.
 */
#include "puzzle/flow/LevelManager.h"

#include "audio/players/SFXPlayer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "puzzle/Blend.h"
#include "puzzle/flow/LevelTimer.h"
#include "puzzle/flow/ProgressManager.h"
#include "puzzle/grid/TileMap.h"

namespace PavroKit::Puzzle {

namespace {

constexpr Vec3 sectionPosition{0, 0, -2};

}

ENGINE_DESCRIBE(LevelManager::SectionUI) {
    ENGINE_FIELD(sectionGO);
    ENGINE_FIELD(sectionCheckMarkGO);
}

ENGINE_DESCRIBE(LevelManager) {
    ENGINE_FIELD(sectionUI);
    ENGINE_FIELD(delayPreSectionConclude);
    ENGINE_FIELD(levelNumberText);
    ENGINE_FIELD(sectionWinSFX);
    ENGINE_FIELD(sectionWinVFX);
    ENGINE_FIELD(sectionFader);
    ENGINE_FIELD(sectionIntroActionThreshold);
    ENGINE_FIELD(introAnimationDuration);
    ENGINE_FIELD(introMotionType);
    ENGINE_FIELD(introAnimationDelay);
    ENGINE_FIELD(outroAnimationDuration);
    ENGINE_FIELD(outroMotionType);
}

void LevelManager::OnCreated() {
    levelTimer = Engine::Scenes::Find<LevelTimer>();
}

void LevelManager::StartLevel(const Ref<Level>& level, int levelNumber, int sectionIndex, bool freshStart) {
    if (std::ssize(sectionUI) < level->SectionCount())
        ReportFault(this, "has fewer markers than the level has sections");
    // With five markers, a level of three sections and sectionIndex 1, the first three markers
    // show and only the first is checked.
    for (int i = 0; i < std::ssize(sectionUI); ++i) {
        SetActive(sectionUI[i].sectionGO, i < level->SectionCount());
        SetActive(sectionUI[i].sectionCheckMarkGO, i < sectionIndex);
    }

    currentLevel = level;
    currentLevelNumber = levelNumber;
    currentLevelSectionIndex = sectionIndex;
    if (levelNumberText)
        levelNumberText->SetText(fmt::format("Level {}", levelNumber));

    // at() throws for an index outside the level, but by then the markers and the current level
    // have already changed.
    StartSection(level->LevelSections().at(sectionIndex));
    OnLevelStart().Raise();
    if (freshStart)
        OnLevelFreshStart().Raise();
}

void LevelManager::StartSection(const Ref<LevelSection>& original) {
    // Set before the events, so that their listeners already find the new copy through
    // CurrentLevelSection.
    currentLevelSection = Engine::Clone(original);
    currentLevelSection->Owner()->SetPosition(sectionPosition);
    OnLevelStateChange().Raise(true);
    OnSectionStart().Raise();
    islevelInProgress = true;
}

Routine LevelManager::ConcludingSection(bool won) {
    // Must fall before OnSectionConcluded, whose listener in the section deletes the saved fills
    // and clock: a lost section would otherwise write them again in its late update.
    islevelInProgress = false;
    ProgressManager::SectionConcluded(won);
    OnLevelStateChange().Raise(false);
    OnSectionConcluded().Raise(won);
    if (!won)
        co_return;

    SFXPlayer::Play(sectionWinSFX);
    if (sectionWinVFX)
        sectionWinVFX->Play();
    // A level may have more sections than there are markers; StartLevel only reports that.
    if (currentLevelSectionIndex < std::ssize(sectionUI))
        SetActive(sectionUI[currentLevelSectionIndex].sectionCheckMarkGO, true);
    co_await Engine::Seconds(delayPreSectionConclude);

    OnLevelCelebrationComplete().Raise();
    TileMap::Clear();
    co_await Fade(0, 1);
    // Has to come before WinSection, which puts the next section in currentLevelSection; the other
    // way round, the new one would be destroyed. Both happen while the fader is opaque.
    DestroySection();
    WinSection();
    co_await Fade(1, 0);
}

Routine LevelManager::Fade(float from, float to) {
    // Without a fader the blend still takes its time, so the sequence keeps its pace.
    return Blend(from, to, introAnimationDuration, [this](float alpha) {
        if (sectionFader)
            sectionFader->SetAlpha(alpha);
    });
}

void LevelManager::DestroySection() {
    if (!currentLevelSection)
        return;
    // It lasts until the end of the frame, and must not hear the next section start.
    currentLevelSection->Owner()->SetActive(false);
    Engine::Destroy(currentLevelSection->Owner());
}

void LevelManager::WinSection() {
    OnLevelConcluded().Raise(true);
    // In a level of three sections, index 1 gives 2 < 3 and moves on to index 2; there 3 < 3 fails
    // and the level is won.
    if (currentLevelSectionIndex + 1 < currentLevel->SectionCount()) {
        ++currentLevelSectionIndex;
        ProgressManager::SectionCompleted();
        StartSection(currentLevel->LevelSections()[currentLevelSectionIndex]);
        return;
    }

    if (currentLevel->IsTutorial())
        ProgressManager::MarkTutorialCleared(currentLevelNumber);
    ProgressManager::LevelCompleted();
    OnLevelWon().Raise();
}

void LevelManager::RestartLevel() {
    OnLevelConcluded().Raise(false);
    OnLevelLost().Raise();
    TileMap::Clear();
    DestroySection();
    ProgressManager::RestartLevel();
}

void LevelManager::StartNextLevel() {
    ProgressManager::StartNextLevel();
}

void LevelManager::AddExtraTime(float seconds) {
    if (levelTimer)
        levelTimer->SetTimer(seconds);
    // The same copy plays on with its goals and clock untouched, and its late update starts saving
    // again. OnSectionStart is not raised, since nothing begins anew.
    islevelInProgress = true;
    ProgressManager::SectionResumed();
    OnLevelStateChange().Raise(true);
}

}
