/*
 * Declares the scene components that hold a level editor's state: the root of the edited level
 * with its tiles, the editor with its buttons and level references, and the placer with its
 * prefabs, height and highlight. The placer refers to the editor and to a level root, and the root
 * lists tiles. Changes are announced through events, which callers reach by mutable reference in
 * order to subscribe.
 */
#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
class Material;
class MeshRenderer;
class Selectable;
}

namespace PavroKit {
class KButton;
}

namespace PavroKit::Puzzle {

class Tile;

/// The root of a level that is being edited.
class LevelTamo final : public Component {
    ENGINE_TYPE(LevelTamo, Component);

public:
    const std::vector<Ref<Tile>>& Tiles() const { return tiles; }
    const Ref<SceneObject>& TilesParent() const { return tilesParent; }

    /// Lists each tile once.
    void AddTile(const Ref<Tile>& tile);
    void RemoveTile(const Ref<Tile>& tile);

private:
    // AddTile keeps nulls and repeats out, but the field is also described to the engine, so
    // entries that arrive that way have not passed its check.
    std::vector<Ref<Tile>> tiles;
    Ref<SceneObject> tilesParent;
};

/// What the authors' level editor needs of its scene. It does nothing in the game.
class LevelEditor final : public Component {
    ENGINE_TYPE(LevelEditor, Component);

public:
    Event<const Ref<LevelTamo>&>& OnLevelStarted() { return onLevelStarted; }

private:
    Ref<LevelTamo> levelBasePrefab;
    Ref<Engine::Selectable> levelNameIF;
    Ref<LevelTamo> startingLevel;
    // True unless content says otherwise.
    bool newLevelOnStart = true;
    Ref<KButton> saveBtn;
    Ref<KButton> loadBtn;
    Ref<KButton> newBtn;
    Ref<LevelTamo> editingLevel;
    bool isLevelDirty = false;
    Event<const Ref<LevelTamo>&> onLevelStarted;
};

/// The same for the editor's tile placement.
class LevelEditorPlacer final : public Component {
    ENGINE_TYPE(LevelEditorPlacer, Component);

public:
    Event<const Ref<Tile>&>& OnTilePlaced() { return onTilePlaced; }
    Event<const Ref<Tile>&>& OnTileRemoved() { return onTileRemoved; }

private:
    std::vector<Ref<Tile>> tilePrefabs;
    int currentTileIndex = 0;
    float placementHeight = 0;
    LayerMask tileLayer;
    Ref<SceneObject> tilesParent;
    Ref<Engine::Material> highlightMaterial;
    Ref<Engine::Material> highlightRemoveMaterial;
    Ref<Engine::Label> spawnHeightText;
    Ref<Engine::Label> selectedTileText;
    Ref<Engine::Selectable> tileTypeDropdown;
    Ref<KButton> increaseHeightBtn;
    Ref<KButton> decreaseHeightBtn;
    Ref<Engine::MeshRenderer> highlightRenderer;
    Ref<Tile> highlightTile;
    Ref<LevelEditor> levelEditor;
    // Empty means that there is no last position, which a plain vector could not tell from the
    // grid's origin.
    std::optional<Vec3> lastGridPosition;
    Ref<LevelTamo> currentLevel;
    Event<const Ref<Tile>&> onTilePlaced;
    Event<const Ref<Tile>&> onTileRemoved;
};

}
