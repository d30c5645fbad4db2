#pragma once

#include "puzzle/commands/Command.h"

namespace PavroKit::Puzzle {

class GoalTile;
class KeyTile;
class LevelManager;

/// One round on the board: its special tiles, the agents' colours and the pads on offer. It is won when all its goals
/// stay full for a moment.
class LevelSection final : public Component {
    ENGINE_TYPE(LevelSection, Component);

public:
    /// The order in which agents spawn.
    const std::vector<Ref<ColorID>>& CharacterColors() const { return characterColors; }
    const std::vector<CommandData>& Commands() const { return commands; }
    bool IsTutorial() const { return isTutorial; }
    /// With 0 or less there is no limit.
    float SectionDuration() const { return sectionDuration; }
    /// Game seconds since the section began, which go on from where they were when a later launch resumes it. What
    /// the save keeps of the board on the way is timed by it.
    double Clock() const { return Time::PreciseNow() + clockOffset; }

    // A section comes and goes behind the level's fader, and has no animation of its own.
    void Initialize() {}
    void Show(bool /*instant*/) {}
    void Hide(bool /*instant*/, const Callback<>& onComplete) { onComplete(); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void OnDisabled() override;

private:
    std::vector<Ref<ColorID>> characterColors;
    std::vector<CommandData> commands;
    std::vector<Ref<GoalTile>> goalTiles;
    bool isTutorial = false;
    float sectionDuration = 60;
    float winTimer = 1.5f;

    Ref<LevelManager> levelManager;
    float elapsedWinTimer = 0;
    bool sectionConcluded = false;
    /// They hold a gate open only while they are full, so a resumed section needs their fills as much as its goals'.
    std::vector<Ref<KeyTile>> keyTiles;
    double clockOffset = 0;
};

/// A reading of a section's clock as the save keeps it: as text, to the microsecond, so that the wait that it begins
/// ends on the same frame in a later launch however long the section has run. A float that an older save kept reads
/// as well.
void SaveClockReading(std::string_view key, double reading);
double LoadClockReading(std::string_view key);

/// Sections that are played one after the other.
class Level final : public DataAsset {
    ENGINE_TYPE(Level, DataAsset);

public:
    const std::vector<Ref<LevelSection>>& LevelSections() const { return levelSections; }
    int SectionCount() const { return static_cast<int>(levelSections.size()); }
    /// Its first section decides.
    bool IsTutorial() const { return levelSections.front()->IsTutorial(); }
    bool IsPlayable() const;

private:
    std::vector<Ref<LevelSection>> levelSections;
};

/// The levels in order. After the last it starts again.
class Campaign final : public DataAsset {
    ENGINE_TYPE(Campaign, DataAsset);

public:
    const std::vector<Ref<Level>>& Levels() const { return levels; }
    bool IsPlayable() const;

private:
    std::vector<Ref<Level>> levels;
};

}
