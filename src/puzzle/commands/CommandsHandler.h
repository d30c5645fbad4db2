#pragma once

#include "audio/players/SFXClip.h"
#include "engine/math/Geometry.h"
#include "puzzle/commands/CommandObject.h"

namespace Engine {
class Camera;
}

namespace PavroKit::Puzzle {

class LevelManager;
class Tile;

/// Lays the section's pads out in the tray, and lets the player drag them between the tray and the tiles.
class CommandsHandler final : public Component {
    ENGINE_TYPE(CommandsHandler, Component);

public:
    using Pad = Ref<CommandObject>;

    void InitializeTiles();
    void InitializeCommands();
    void DestroyLevelCommands();
    /// Flies one of the section's pads to a place in the world.
    void LerpCommandToPosition(const Pad& pad, Vec3 target);
    /// Puts the pads of a section that is resumed back where they lay, once its tiles hold their cells: on its first
    /// frame, or sooner in that frame for whoever needs them first, and at the latest as the section ends.
    void PlaceResumedPads();

    /// The tray's anchor.
    const Ref<SceneObject>& commandsHolder() const { return commandsGridStartPoint; }

    // Tiles are given by their local position.
    Event<const Pad&>& OnCommandDrag() { return onCommandDrag; }
    Event<const Pad&, Vec3>& OnCommandPlaced() { return onCommandPlaced; }
    /// Only for a pad that the player picks up, not for one that another displaces.
    Event<Vec3>& OnCommandRemoved() { return onCommandRemoved; }
    Event<const std::vector<Pad>&>& OnCommandsInitialized() { return onCommandsInitialized; }
    Event<const Pad&>& OnCommandPositionReset() { return onCommandPositionReset; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void FrameUpdate() override;
    void OnDisabled() override;

private:
    struct PadState {
        Vec3 trayPosition;
        RoutineHandle flight;
    };

    void OnSectionStart();
    void OnLevelStateChanged(bool running);
    void OnSectionConcluded();
    void OnLevelConcluded(bool won);
    /// Stores which tile each of the section's pads lies on, so that a section that is left goes on with its board.
    void StorePlacements() const;
    /// Puts the pads back where the stored placements say, on tiles that can still take them.
    void RestorePlacements();
    Vec3 TrayPlace(int index, int count) const;

    Engine::Ray PointerRay() const;
    /// Where the held pad belongs, a little ahead of the finger; none when the pointer is off the ground.
    std::optional<Vec3> DragTarget() const;
    Pad PadUnderPointer() const;
    void Press();
    void PickUp(const Pad& pad);
    void Hold();
    void Release();
    void LetGo();
    void ReturnToTray(const Pad& pad);
    void Hover(const Ref<Tile>& tile);

    LayerMask tileLayer;
    LayerMask commandLayer;
    Engine::Layer commandDefaultLayerIndex{12};
    /// For the held pad, which is drawn over the board.
    Engine::Layer overlayLayerIndex{13};
    /// Units a second.
    float commandLerpSpeed = 0.2f;
    float zCommandOffset = 1;
    float commandDragSpeed = 10;
    Ref<SceneObject> commandsGridStartPoint;
    float commandGridPadding = 1;
    int commandsPerRow = 4;
    SFXClip placementSFX;
    SFXClip pickSFX;
    Event<const Pad&> onCommandDrag;
    Event<const Pad&, Vec3> onCommandPlaced;
    Event<Vec3> onCommandRemoved;
    Event<const std::vector<Pad>&> onCommandsInitialized;
    Event<const Pad&> onCommandPositionReset;

    Ref<Engine::Camera> mainCamera;
    Ref<LevelManager> levelManager;
    std::vector<Ref<Tile>> levelTiles;
    std::vector<Pad> levelCommands;
    std::unordered_map<Pad, PadState> padStates;
    Pad curHeldCommand;
    Ref<Tile> curHoveredTile;
    bool isLevelRunning = false;
    /// From a section's start until its first frame, when every tile has taken its cell.
    bool placementsPending = false;
};

}
