/*
 * Lets a tile follow the level's events, stand in the TileMap, run its pad on agents and fade its
 * highlight. A SpecialTile takes only a cell that a tile already holds, so the plain tiles must be
 * in the map before it starts. It locks the plain tile under it, and the next InitializeTile of
 * that tile takes the cell back and unlocks it.
 */
#include "puzzle/grid/Tile.h"

#include "engine/graphics/SpriteRenderer.h"
#include "puzzle/Blend.h"
#include "puzzle/commands/CommandObject.h"
#include "puzzle/flow/LevelManager.h"

namespace PavroKit::Puzzle {

namespace {

constexpr float highlightSeconds = 0.1f;

}

ENGINE_DESCRIBE(Tile) {
    ENGINE_FIELD(tileRenderer);
    ENGINE_FIELD(highlightedColor);
}

void Tile::OnCreated() {
    levelManager = Engine::Scenes::Find<LevelManager>();
}

void Tile::OnEnabled() {
    LevelManager::OnSectionStart().Add(this, &Tile::OnLevelSectionStart);
    LevelManager::OnLevelStateChange().Add(this, &Tile::OnLevelStateChanged);
    // A tile enabled in mid-level has missed both events, so it gets them here in order: section
    // start, then running.
    if (levelManager && levelManager->IsLevelInProgress()) {
        OnLevelSectionStart();
        OnLevelStateChanged(true);
    }
}

void Tile::OnStarted() {
    // Read once: UnhighlightTile fades back to this colour, even if the renderer has been
    // recoloured since.
    if (tileRenderer)
        defaultColor = tileRenderer->Color();
}

void Tile::OnDisabled() {
    LevelManager::OnSectionStart().Remove(this);
    LevelManager::OnLevelStateChange().Remove(this);
}

void Tile::InitializeTile() {
    interactable = true;
    TileMap::Set(ToGridKey(Owner()->Position()), this);
}

void Tile::OnTileEnter(const Ref<Character>& agent) {
    const Ref<CommandsExecutor>& executor = CommandsExecutor::Instance();
    if (isActive && curCommandObject && executor)
        executor->ExecuteCommand(curCommandObject->CommandData(), agent,
                                 {curCommandObject.Get(), &CommandObject::PressCommandPad});
}

void Tile::SetHighlighted(bool highlighted) {
    if (isHighlighted == highlighted || !tileRenderer)
        return;
    isHighlighted = highlighted;
    highlightFade.Stop();
    // Starts from the colour shown now, so a highlight turned back half way through its fade
    // returns without a jump.
    highlightFade = StartRoutine(Blend(tileRenderer->Color(), highlighted ? highlightedColor : defaultColor,
                                       highlightSeconds, [this](Color color) { tileRenderer->SetColor(color); }));
}

ENGINE_DESCRIBE(SpecialTile) {}

void SpecialTile::OnStarted() {
    Tile::OnStarted();
    CheckTileOverlap();
}

void SpecialTile::CheckTileOverlap() {
    const GridKey key = ToGridKey(Owner()->Position());
    if (const Ref<Tile> covered = TileMap::At(key)) {
        // Locks both tiles: the player can use neither the covered one nor, below, this one.
        covered->SetIsInteractable(false);
        TileMap::Set(key, this);
        SetIsInteractable(false);
    }
}

ENGINE_DESCRIBE(TileController) {
    ENGINE_FIELD(levelStaticTiles);
}

void TileController::OnEnabled() {
    LevelManager::OnLevelStart().Add(this, &TileController::InitializeTiles);
    LevelManager::OnLevelConcluded().Add(this, &TileController::InitializeTiles);
}

void TileController::OnDisabled() {
    LevelManager::OnLevelStart().Remove(this);
    LevelManager::OnLevelConcluded().Remove(this);
}

void TileController::InitializeTiles() {
    for (const Ref<Tile>& tile : levelStaticTiles)
        if (tile)
            tile->InitializeTile();
}

}
