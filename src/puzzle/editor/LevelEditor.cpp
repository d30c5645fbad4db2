/*
 * Describes the fields of the level editor's three components to the engine and keeps the tile
 * list of a level being edited. Of the three, only the level root has logic here: its add method
 * lets in neither nulls nor repeats, and its remove method undoes that.
 */
#include "puzzle/editor/LevelEditor.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/text/Label.h"
#include "presentation/controls/KButton.h"
#include "puzzle/grid/Tile.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(LevelTamo) {
    ENGINE_FIELD(tiles);
    ENGINE_FIELD(tilesParent);
}

void LevelTamo::AddTile(const Ref<Tile>& tile) {
    // New tiles go to the end, so the list keeps the order of adding; a second call with the same
    // tile changes nothing.
    if (tile && std::ranges::find(tiles, tile) == tiles.end())
        tiles.push_back(tile);
}

void LevelTamo::RemoveTile(const Ref<Tile>& tile) {
    // Without this check a null argument would strike out all empty entries, since std::erase
    // removes every equal element.
    if (tile)
        std::erase(tiles, tile);
}

ENGINE_DESCRIBE(LevelEditor) {
    ENGINE_FIELD(levelBasePrefab);
    ENGINE_FIELD(levelNameIF);
    ENGINE_FIELD(startingLevel);
    ENGINE_FIELD(newLevelOnStart);
    ENGINE_FIELD(saveBtn);
    ENGINE_FIELD(loadBtn);
    ENGINE_FIELD(newBtn);
    ENGINE_FIELD(editingLevel);
    ENGINE_FIELD(isLevelDirty);
    ENGINE_FIELD(onLevelStarted);
}

ENGINE_DESCRIBE(LevelEditorPlacer) {
    ENGINE_FIELD(tilePrefabs);
    ENGINE_FIELD(currentTileIndex);
    ENGINE_FIELD(placementHeight);
    ENGINE_FIELD(tileLayer);
    ENGINE_FIELD(tilesParent);
    ENGINE_FIELD(highlightMaterial);
    ENGINE_FIELD(highlightRemoveMaterial);
    ENGINE_FIELD(spawnHeightText);
    ENGINE_FIELD(selectedTileText);
    ENGINE_FIELD(tileTypeDropdown);
    ENGINE_FIELD(increaseHeightBtn);
    ENGINE_FIELD(decreaseHeightBtn);
    ENGINE_FIELD(highlightRenderer);
    ENGINE_FIELD(highlightTile);
    ENGINE_FIELD(levelEditor);
    ENGINE_FIELD(lastGridPosition);
    ENGINE_FIELD(currentLevel);
    ENGINE_FIELD(onTilePlaced);
    ENGINE_FIELD(onTileRemoved);
}

}
