#pragma once

#include "puzzle/grid/TileMap.h"

namespace Engine {
class SpriteRenderer;
}

namespace PavroKit::Puzzle {

class Character;
class CommandObject;
class LevelManager;

/// A plain cell of the board, which runs the pad that lies on it on every agent that reaches its centre.
class Tile : public Component {
    ENGINE_TYPE(Tile, Component);

public:
    /// Enters the map as a cell that takes pads.
    void InitializeTile();

    /// An agent is half way from the cell before.
    virtual void OnTileBorderEnter(const Ref<Character>&) {}
    /// An agent has reached the centre.
    virtual void OnTileEnter(const Ref<Character>& agent);

    /// An inactive tile lets agents pass untouched.
    bool IsActive() const { return isActive; }
    void SetActiveState(bool active) { isActive = active; }

    /// Whether the player may put pads down here and pick them up.
    bool IsInteractable() const { return interactable; }
    void SetIsInteractable(bool value) { interactable = value; }

    const Ref<CommandObject>& CurCommandObject() const { return curCommandObject; }
    void SetCommand(Ref<CommandObject> pad) { curCommandObject = std::move(pad); }

    const Ref<Engine::SpriteRenderer>& TileRenderer() const { return tileRenderer; }
    void HighlightTile() { SetHighlighted(true); }
    void UnhighlightTile() { SetHighlighted(false); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

    virtual void OnLevelSectionStart() {}
    virtual void OnLevelStateChanged(bool /*isRunning*/) {}

    /// None in a scene without one.
    const Ref<LevelManager>& Manager() const { return levelManager; }

private:
    void SetHighlighted(bool highlighted);

    Ref<Engine::SpriteRenderer> tileRenderer;
    Color highlightedColor;

    Ref<LevelManager> levelManager;
    Ref<CommandObject> curCommandObject;
    Color defaultColor;
    RoutineHandle highlightFade;
    bool isHighlighted = false;
    bool interactable = true;
    bool isActive = true;
};

/// A tile that a section lays over a plain one, whose place in the map it takes on its first frame.
class SpecialTile : public Tile {
    ENGINE_TYPE(SpecialTile, Tile);

public:
    /// Takes the cell where it stands from the plain tile there, as it starts. A tile that is to be moved off its cell
    /// before then, such as the block of a key that a resumed section finds full, takes it before the move.
    void CheckTileOverlap();

protected:
    void OnStarted() override;
};

/// Puts the scene's permanent tiles back into the map whenever a section is about to need them.
class TileController final : public Component {
    ENGINE_TYPE(TileController, Component);

public:
    void InitializeTiles();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<Ref<Tile>> levelStaticTiles;
};

}
