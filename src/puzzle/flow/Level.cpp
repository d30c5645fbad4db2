#include "puzzle/flow/Level.h"

#include <cmath>
#include <cstdlib>
#include <ranges>

#include "core/saving/PavroSaveSystem.h"
#include "engine/text/Format.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/grid/FillingTiles.h"

namespace PavroKit::Puzzle {

namespace {

/// The fill of each goal and the seconds until it decays, in the section's order, while the section runs.
constexpr std::string_view goalsKey = "LATEST_LEVEL_SECTION_GOALS";
/// The same for its keys, in the order of its children.
constexpr std::string_view keysKey = "LATEST_LEVEL_SECTION_KEYS";
/// How long its goals have all been full, so that a relaunch does not make them wait again.
constexpr std::string_view winTimerKey = "LATEST_LEVEL_SECTION_WIN_TIMER";
/// Its clock, while it runs.
constexpr std::string_view clockKey = "LATEST_LEVEL_SECTION_CLOCK";

std::optional<FillingTile::Fill> ParseFill(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const float progress = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str() || *end != ',')
        return std::nullopt;
    const char* const start = end + 1;
    const float decayIn = std::strtof(start, &end);
    if (end == start || *end != '\0' || !std::isfinite(progress) || !std::isfinite(decayIn))
        return std::nullopt;
    return FillingTile::Fill{progress, decayIn};
}

template <std::derived_from<FillingTile> Kind>
void StoreFills(std::string_view key, const std::vector<Ref<Kind>>& tiles) {
    if (tiles.empty())
        return;
    std::string fills;
    for (const Ref<Kind>& tile : tiles) {
        const auto [progress, decayIn] = tile->CurrentFill();
        fills += fmt::format("{}{},{}", fills.empty() ? "" : ";", progress, decayIn);
    }
    PavroSaveSystem::SaveString(key, fills);
}

template <std::derived_from<FillingTile> Kind>
void ResumeFills(std::string_view key, const std::vector<Ref<Kind>>& tiles) {
    const std::string stored = PavroSaveSystem::LoadString(key);
    size_t index = 0;
    for (const auto part : std::views::split(std::string_view(stored), ';')) {
        const size_t i = index++;
        if (const auto fill = ParseFill(std::string_view(part.begin(), part.end())); fill && i < tiles.size())
            tiles[i]->ResumeFill(*fill);
    }
}

}

ENGINE_DESCRIBE(LevelSection) {
    ENGINE_FIELD(characterColors);
    ENGINE_FIELD(commands);
    ENGINE_FIELD(goalTiles);
    ENGINE_FIELD(isTutorial);
    ENGINE_FIELD(sectionDuration);
    ENGINE_FIELD(winTimer);
}

void LevelSection::OnCreated() {
    levelManager = FindRequired<LevelManager>(this);
    if (std::erase(goalTiles, nullptr) > 0)
        ReportFault(this, "lists an empty goal");
    keyTiles = Owner()->GetComponentsInChildren<KeyTile>();
    clockOffset = LoadClockReading(clockKey) - Time::PreciseNow();
}

void LevelSection::OnEnabled() {
    LevelManager::OnSectionConcluded().Add(this, [] {
        for (const std::string_view key : {goalsKey, keysKey, winTimerKey, clockKey})
            PavroSaveSystem::DeleteKey(key);
    });
}

void LevelSection::OnDisabled() {
    LevelManager::OnSectionConcluded().Remove(this);
}

void LevelSection::OnStarted() {
    // A section left before its end comes back with its goals and keys as full as they were, and decaying as they
    // were, before the crowd that was on its way to them comes back.
    ResumeFills(goalsKey, goalTiles);
    ResumeFills(keysKey, keyTiles);
    elapsedWinTimer = std::max(PavroSaveSystem::LoadFloat(winTimerKey), 0.f);
}

void LevelSection::FrameUpdate() {
    if (sectionConcluded || !levelManager)
        return;
    const bool allGoalsMet =
        std::ranges::all_of(goalTiles, [](const auto& goal) { return goal->CurrentProgress() >= 1; });
    elapsedWinTimer = allGoalsMet ? elapsedWinTimer + Time::Delta() : 0;
    if (allGoalsMet && elapsedWinTimer >= winTimer) {
        sectionConcluded = true;
        levelManager->ConcludeSection(true);
    }
}

void LevelSection::LateFrameUpdate() {
    // After all that the frame counted: the crowd's pass, the tiles' decay, and the jumps that landed in it.
    if (sectionConcluded || !levelManager || !levelManager->IsLevelInProgress())
        return;
    StoreFills(goalsKey, goalTiles);
    StoreFills(keysKey, keyTiles);
    PavroSaveSystem::SaveFloat(winTimerKey, elapsedWinTimer);
    SaveClockReading(clockKey, Clock());
}

void SaveClockReading(std::string_view key, double reading) {
    PavroSaveSystem::SaveString(key, fmt::format("{:.6f}", reading));
}

double LoadClockReading(std::string_view key) {
    if (const auto reading = Engine::Format::ParseDouble(PavroSaveSystem::LoadString(key));
        reading && std::isfinite(*reading))
        return *reading;
    return PavroSaveSystem::LoadFloat(key);
}

ENGINE_DESCRIBE(Level) {
    type.Menu("Game Specific/Level");
    ENGINE_FIELD(levelSections);
}

bool Level::IsPlayable() const {
    return !levelSections.empty() && std::ranges::all_of(levelSections, &Ref<LevelSection>::Get);
}

ENGINE_DESCRIBE(Campaign) {
    type.Menu("Game Specific/Campaign");
    ENGINE_FIELD(levels);
}

bool Campaign::IsPlayable() const {
    return !levels.empty() &&
           std::ranges::all_of(levels, [](const auto& level) { return level && level->IsPlayable(); });
}

}
