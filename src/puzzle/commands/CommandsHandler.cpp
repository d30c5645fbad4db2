/*
 * Clones a section's pads into the tray, lets the pointer move them between tray and tiles, and
 * saves the board as a string of cells. A section's start lays out the pads and marks the saved
 * cells as pending; they are applied on the next frame update, or as the section ends. While the
 * level runs, each frame goes through press, hold and release for the one held pad. The tiles know
 * which pad lies on them, levelCommands gives the order that the saved string relies on, and
 * padStates holds each pad's tray place and flight.
 */
#include "puzzle/commands/CommandsHandler.h"

#include <charconv>
#include <ranges>

#include "audio/players/SFXPlayer.h"
#include "core/saving/PavroSaveSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "puzzle/Blend.h"
#include "puzzle/commands/Commands.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/grid/Tile.h"

namespace PavroKit::Puzzle {

namespace {

/// The cell of each of the section's pads in tray order, empty for one that is not on the board, from the section's
/// start until its end.
constexpr std::string_view placementsKey = "LATEST_LEVEL_SECTION_PADS";

// Accepts exactly three integers with commas between them. "3,0,-2" gives that cell, while "3,0"
// and "3,0,-2x" give none. An empty part, which stands for a pad in the tray, fails at the first
// number.
std::optional<GridKey> ParseCell(std::string_view text) {
    GridKey cell;
    const char* const end = text.data() + text.size();
    const char* next = text.data();
    for (int axis = 0; axis < 3; ++axis) {
        // The end is tested first, so that text which stops early is not read past its end.
        if (axis > 0 && (next == end || *next++ != ','))
            return std::nullopt;
        const auto [last, error] = std::from_chars(next, end, cell[axis]);
        if (error != std::errc())
            return std::nullopt;
        next = last;
    }
    return next == end ? std::optional(cell) : std::nullopt;
}

}

ENGINE_DESCRIBE(CommandsHandler) {
    ENGINE_FIELD(tileLayer);
    ENGINE_FIELD(commandLayer);
    ENGINE_FIELD(commandDefaultLayerIndex);
    ENGINE_FIELD(overlayLayerIndex);
    // The flight takes its distance over this speed.
    ENGINE_FIELD(commandLerpSpeed).Range(0.001, 100000);
    ENGINE_FIELD(zCommandOffset);
    ENGINE_FIELD(commandDragSpeed);
    ENGINE_FIELD(commandsGridStartPoint);
    ENGINE_FIELD(commandGridPadding);
    ENGINE_FIELD(commandsPerRow);
    ENGINE_FIELD(placementSFX);
    ENGINE_FIELD(pickSFX);
    ENGINE_FIELD(onCommandDrag);
    ENGINE_FIELD(onCommandPlaced);
    ENGINE_FIELD(onCommandRemoved);
    ENGINE_FIELD(onCommandsInitialized);
    ENGINE_FIELD(onCommandPositionReset);
}

void CommandsHandler::OnCreated() {
    mainCamera = Engine::Camera::Main();
    if (!mainCamera)
        ReportFault(this, "needs a main camera");
    levelManager = FindRequired<LevelManager>(this);
}

void CommandsHandler::OnEnabled() {
    LevelManager::OnLevelStateChange().Add(this, &CommandsHandler::OnLevelStateChanged);
    LevelManager::OnLevelConcluded().Add(this, &CommandsHandler::OnLevelConcluded);
    LevelManager::OnSectionStart().Add(this, &CommandsHandler::OnSectionStart);
    LevelManager::OnLevelCelebrationComplete().Add(this, &CommandsHandler::DestroyLevelCommands);
    LevelManager::OnSectionConcluded().Add(this, &CommandsHandler::OnSectionConcluded);
    // Enabled in the middle of a level, the handler has missed the events and replays them itself.
    // The section start goes first: it sets placementsPending, which keeps the state change from
    // storing an empty board over the saved cells.
    if (!isLevelRunning && levelManager && levelManager->IsLevelInProgress()) {
        OnSectionStart();
        OnLevelStateChanged(true);
    }
}

void CommandsHandler::OnDisabled() {
    LevelManager::OnLevelStateChange().Remove(this);
    LevelManager::OnLevelConcluded().Remove(this);
    LevelManager::OnSectionStart().Remove(this);
    LevelManager::OnLevelCelebrationComplete().Remove(this);
    LevelManager::OnSectionConcluded().Remove(this);
}

void CommandsHandler::OnSectionStart() {
    InitializeTiles();
    InitializeCommands();
    // While this is set, OnLevelStateChanged does not store, because the pads are still in the
    // tray and the saved cells would be lost.
    placementsPending = true;
}

void CommandsHandler::OnLevelStateChanged(bool running) {
    isLevelRunning = running;
    // A lost section that goes on with extra time goes on with its pads where they lie.
    if (running && !placementsPending && levelManager && levelManager->IsLevelInProgress())
        StorePlacements();
    if (!running && curHeldCommand) {
        // The pad goes straight back without a flight. LetGo follows, because it clears the handle
        // that this line reads.
        curHeldCommand->Owner()->SetPosition(padStates[curHeldCommand].trayPosition);
        LetGo();
    }
}

void CommandsHandler::OnSectionConcluded() {
    // The clock can end a resumed section in its first frame, before this handler's own update has put its pads back.
    // They come back all the same: a lost section keeps them where they lay, for its extra time.
    if (std::exchange(placementsPending, false))
        RestorePlacements();
    // Comes after the restore, which ends by storing the board and would otherwise write the key
    // again.
    PavroSaveSystem::DeleteKey(placementsKey);
}

void CommandsHandler::OnLevelConcluded(bool won) {
    // After a win the pads stay until the celebration is complete, and that event destroys them.
    if (!won)
        DestroyLevelCommands();
}

void CommandsHandler::InitializeTiles() {
    levelTiles = Engine::Scenes::FindAll<Tile>();
}

void CommandsHandler::InitializeCommands() {
    DestroyLevelCommands();
    const Ref<LevelSection>& section = levelManager->CurrentLevelSection();
    const int count = static_cast<int>(section->Commands().size());
    for (int i = 0; i < count; ++i) {
        const auto& [command, color] = section->Commands()[i];
        const Pad original = Commands::GetCommandPrefab(command, color);
        if (!original) {
            ReportFault(section.Get(), "offers a pad that has no template");
            // The tray keeps a gap for the skipped pad, but levelCommands does not. If the second
            // of three has no template, the third stands at tray place 2 and is levelCommands[1].
            continue;
        }
        const Pad pad = Engine::Clone(original, commandsGridStartPoint);
        pad->Owner()->SetLocalPosition(TrayPlace(i, count));
        levelCommands.push_back(pad);
        // Read back as a world position after the local one is set, because flights and resets
        // work in world space.
        padStates[pad].trayPosition = pad->Owner()->Position();
    }
    onCommandsInitialized.Raise(levelCommands);
}

// Centres each row, including a shorter last one. With 6 pads, 4 in a row and a padding of 1,
// index 5 is row 1, column 1 of 2 pads, so x is 1 - 0.5 = 0.5 and z is -1. Index 0 has x = -1.5.
Vec3 CommandsHandler::TrayPlace(int index, int count) const {
    // Keeps a setting of zero or less from reaching the division.
    const int perRow = std::max(commandsPerRow, 1);
    const auto [row, column] = std::div(index, perRow);
    const int inRow = std::min(perRow, count - perRow * row);
    return commandGridPadding * Vec3(column - (inRow - 1) / 2.0, 0, -row);
}

void CommandsHandler::DestroyLevelCommands() {
    // Goes first, while the held pad still exists, because letting go changes its layer.
    LetGo();
    for (const Pad& pad : levelCommands) {
        // The flight is stopped before its object is destroyed, and also for a pad that is already
        // gone.
        padStates[pad].flight.Stop();
        if (pad)
            Engine::Destroy(pad->Owner());
    }
    levelCommands.clear();
    padStates.clear();
}

void CommandsHandler::StorePlacements() const {
    std::string placements;
    for (size_t i = 0; i < levelCommands.size(); ++i) {
        // Separators are written for pads in the tray too, so that position identifies the pad.
        // With the second of three in the tray, the string looks like "3,0,-2;;1,0,4".
        if (i > 0)
            placements += ';';
        for (const Ref<Tile>& tile : levelTiles) {
            // The pad is checked as well as the tile, so that a pad that no longer exists cannot
            // match an empty tile.
            if (tile && levelCommands[i] && tile->CurCommandObject() == levelCommands[i]) {
                const GridKey cell = ToGridKey(tile->Owner()->Position());
                placements += fmt::format("{},{},{}", cell.x, cell.y, cell.z);
                break;
            }
        }
    }
    PavroSaveSystem::SaveString(placementsKey, placements);
}

void CommandsHandler::RestorePlacements() {
    const std::string stored = PavroSaveSystem::LoadString(placementsKey);
    size_t index = 0;
    for (const auto part : std::views::split(std::string_view(stored), ';')) {
        // Counts on before any check, so an empty or unusable part still uses up its pad's place.
        // "3,0,-2;;1,0,4" concerns pads 0 and 2.
        const size_t i = index++;
        const auto cell = ParseCell(std::string_view(part.begin(), part.end()));
        if (!cell || i >= levelCommands.size() || !levelCommands[i])
            continue;
        // Stored by another version of the section, or already taken: the pad stays in the tray.
        const Ref<Tile> tile = TileMap::At(*cell);
        if (!tile || !tile->IsInteractable() || tile->CurCommandObject())
            continue;
        const Pad& pad = levelCommands[i];
        tile->SetCommand(pad);
        // Set directly, without a flight or a sound, so the board appears as it was left.
        pad->Owner()->SetPosition(tile->Owner()->Position());
        onCommandPlaced.Raise(pad, tile->Owner()->LocalPosition());
    }
    // Stores the result again, so that cells which could not be used drop out of the saved string.
    StorePlacements();
}

void CommandsHandler::PlaceResumedPads() {
    // Once each section; one that has ended had them back as it ended.
    if (std::exchange(placementsPending, false))
        RestorePlacements();
}

void CommandsHandler::FrameUpdate() {
    // Comes before the running check, so the pads return even while the level is not running.
    PlaceResumedPads();
    if (!isLevelRunning || !mainCamera)
        return;
    // The three steps are separate checks in this order, so a press and a release within one frame
    // pick the pad up and let it go again.
    if (!curHeldCommand && Engine::Input::WasPointerPressed())
        Press();
    if (curHeldCommand && Engine::Input::IsPointerHeld())
        Hold();
    if (curHeldCommand && Engine::Input::WasPointerReleased())
        Release();
}

Engine::Ray CommandsHandler::PointerRay() const {
    return mainCamera->ScreenPointToRay(Engine::Input::PointerPosition());
}

std::optional<Vec3> CommandsHandler::DragTarget() const {
    const Engine::Ray ray = PointerRay();
    // The pointer is projected on the horizontal plane through the origin, whatever the height of
    // the tiles.
    const auto distance = Engine::Plane(Math::Up, Math::Zero).Raycast(ray);
    if (!distance)
        return std::nullopt;
    const Vec3 hit = ray.PointAt(*distance);
    // Keeps the pad's own height. A hit at (2, 0, 3) with an offset of 1 and a pad at height 0.5
    // gives (2, 0.5, 4). Hold and Release choose the tile from this point, not from the one under
    // the finger.
    return Vec3(hit.x, curHeldCommand->Owner()->Position().y, hit.z + zCommandOffset);
}

CommandsHandler::Pad CommandsHandler::PadUnderPointer() const {
    if (const auto hit = Engine::Physics::Raycast(PointerRay(), Math::Infinity, tileLayer)) {
        // Once a tile is hit, it alone decides: an empty or non-interactable one gives no pad,
        // even if another pad lies behind it.
        const auto tile = hit->collider->GetComponent<Tile>();
        return tile && tile->IsInteractable() ? tile->CurCommandObject() : nullptr;
    }
    const auto hit = Engine::Physics::Raycast(PointerRay(), Math::Infinity, commandLayer);
    return hit ? hit->collider->GetComponent<CommandObject>() : nullptr;
}

void CommandsHandler::Press() {
    const Pad pad = PadUnderPointer();
    // Turns away both a press on nothing and a pad that is not one of this section's.
    if (!padStates.contains(pad))
        return;
    PickUp(pad);
    // At the board's edge the ray can hit a placed pad and miss the tile under it.
    for (const Ref<Tile>& tile : levelTiles) {
        if (tile && tile->CurCommandObject() == pad) {
            tile->SetCommand(nullptr);
            onCommandRemoved.Raise(tile->Owner()->LocalPosition());
            // Stored at once, so a section left in the middle of a drag resumes with this pad in
            // the tray. A pad picked up from the tray changes nothing that is stored.
            StorePlacements();
            return;
        }
    }
}

void CommandsHandler::PickUp(const Pad& pad) {
    curHeldCommand = pad;
    // A pad can be caught in flight, and the routine would then pull against the drag.
    padStates[pad].flight.Stop();
    pad->ChangeLayerIndex(overlayLayerIndex.index);
    SFXPlayer::Play(pickSFX);
    onCommandDrag.Raise(pad);
}

void CommandsHandler::Hold() {
    const auto target = DragTarget();
    if (!target)
        return;
    SceneObject& held = *curHeldCommand->Owner();
    // Covers a share of the remaining way each frame, so the pad eases after the pointer. A speed
    // of 10 and a frame of 0.02 s make it a fifth.
    held.SetPosition(Math::Lerp(held.Position(), *target, commandDragSpeed * Time::Delta()));
    // Uses the target and not the trailing pad, so the highlighted tile is the one that Release
    // would choose.
    Hover(TileMap::At(ToGridKey(*target)));
}

void CommandsHandler::Release() {
    // A copy, because LetGo clears curHeldCommand before this function ends.
    const Pad pad = curHeldCommand;
    const auto target = DragTarget();
    const Ref<Tile> tile = target ? TileMap::At(ToGridKey(*target)) : nullptr;
    if (tile && tile->IsInteractable()) {
        // The pad already on the tile is read before SetCommand puts the new one in its place.
        if (const Pad displaced = tile->CurCommandObject())
            ReturnToTray(displaced);
        tile->SetCommand(pad);
        onCommandPlaced.Raise(pad, tile->Owner()->LocalPosition());
        LerpCommandToPosition(pad, tile->Owner()->Position());
        SFXPlayer::Play(placementSFX);
    } else {
        ReturnToTray(pad);
    }
    LetGo();
    // Comes after SetCommand, because the cells are read from what the tiles hold.
    StorePlacements();
}

// With nothing held, this only clears the highlight, so DestroyLevelCommands can call it at any
// time.
void CommandsHandler::LetGo() {
    if (const Pad pad = std::exchange(curHeldCommand, nullptr))
        pad->ChangeLayerIndex(commandDefaultLayerIndex.index);
    Hover(nullptr);
}

void CommandsHandler::ReturnToTray(const Pad& pad) {
    LerpCommandToPosition(pad, padStates[pad].trayPosition);
    onCommandPositionReset.Raise(pad);
}

void CommandsHandler::LerpCommandToPosition(const Pad& pad, Vec3 target) {
    RoutineHandle& flight = padStates[pad].flight;
    // A pad has one flight at a time. The new one starts from where the pad is now, so a change of
    // target does not make it jump.
    flight.Stop();
    flight = StartRoutine(Glide(pad->Owner(), pad->Owner()->Position(), target, commandLerpSpeed));
}

void CommandsHandler::Hover(const Ref<Tile>& tile) {
    // Only a change of tile removes the old highlight. Holding over the same tile highlights it
    // again each frame.
    if (curHoveredTile && curHoveredTile != tile)
        curHoveredTile->UnhighlightTile();
    curHoveredTile = tile;
    if (tile)
        tile->HighlightTile();
}

}
