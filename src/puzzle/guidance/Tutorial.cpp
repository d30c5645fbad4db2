/*
 * Guides the player through the first levels by listening to CommandsHandler. TutorialManager
 * records which pad lies on which cell and, after each placement or removal, checks the current
 * step against that record, to move on or to show the step's hints. FirstTutorialHand works apart
 * from it: its events start or stop a single routine that glides the hand to the target. Both do
 * nothing with the handler's events if there is no handler, and both take their listeners off when
 * disabled.
 */
#include "puzzle/guidance/Tutorial.h"

#include "puzzle/Blend.h"
#include "puzzle/commands/CommandsHandler.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(TutorialManager::TutorialCommand) {
    ENGINE_FIELD(commandData);
    ENGINE_FIELD(targetTilePosition);
}

ENGINE_DESCRIBE(TutorialManager::TutorialStep) {
    ENGINE_FIELD(tutorialObjects);
    ENGINE_FIELD(tutorialCommands);
}

ENGINE_DESCRIBE(TutorialManager) {
    ENGINE_FIELD(tutorialSteps);
}

void TutorialManager::OnCreated() {
    commandsHandler = FindRequired<CommandsHandler>(this);
    if (tutorialSteps.empty())
        ReportFault(this, "has no steps");
}

void TutorialManager::OnEnabled() {
    if (!commandsHandler)
        return;
    commandsHandler->OnCommandPlaced().Add(this, &TutorialManager::OnCommandPlaced);
    commandsHandler->OnCommandRemoved().Add(this, &TutorialManager::OnCommandRemoved);
}

void TutorialManager::OnDisabled() {
    if (!commandsHandler)
        return;
    commandsHandler->OnCommandPlaced().Remove(this);
    commandsHandler->OnCommandRemoved().Remove(this);
}

void TutorialManager::SetStepShown(bool shown) {
    // The exchange stores the new state and compares the old one, so showing a step that is
    // already shown touches no object. Without steps, the index below would have nothing to point
    // at.
    if (tutorialSteps.empty() || std::exchange(isCurTutorialStepShown, shown) == shown)
        return;
    for (const Ref<SceneObject>& object : tutorialSteps[curTutorialStepIndex].tutorialObjects)
        SetActive(object, shown);
}

void TutorialManager::ShowNextTutorialStep() {
    // Has to come before the index moves, since hiding works on the current step. On the last step
    // the index stays, so if one of its pads is removed later, the next check shows its hints
    // again.
    HideCurrentTutorialStep();
    if (curTutorialStepIndex + 1 < tutorialSteps.size()) {
        ++curTutorialStepIndex;
        ShowCurrentTutorialStep();
    }
}

void TutorialManager::CheckStepRequirements() {
    if (tutorialSteps.empty())
        return;
    // Only the current step's pads count, and one event moves on by one step at most. A step that
    // asks for no pads counts as met, so the next placement or removal passes it.
    const bool stepRequirementsMet = std::ranges::all_of(tutorialSteps[curTutorialStepIndex].tutorialCommands,
                                                         [this](const auto& required) { return IsPlaced(required); });
    stepRequirementsMet ? ShowNextTutorialStep() : ShowCurrentTutorialStep();
}

bool TutorialManager::IsPlaced(const TutorialCommand& required) const {
    return std::ranges::any_of(placedCommands, [&](const PlacedCommand& placed) {
        // The target is rounded to a cell as placements are, so a target of (1.9, 0, 3.1) matches
        // a pad on cell (2, 0, 3).
        return placed.cell == ToGridKey(required.targetTilePosition) &&
               CompareCommands(placed.commandData, required.commandData);
    });
}

void TutorialManager::OnCommandPlaced(const Ref<CommandObject>& pad, Vec3 tileLocalPos) {
    placedCommands.push_back({pad->CommandData(), ToGridKey(tileLocalPos)});
    CheckStepRequirements();
}

void TutorialManager::OnCommandRemoved(Vec3 tileLocalPos) {
    // A removal names only the place, so the entry is found by its cell. A cell without an entry
    // changes nothing, but the step is still checked.
    if (const auto placed = std::ranges::find(placedCommands, ToGridKey(tileLocalPos), &PlacedCommand::cell);
        placed != placedCommands.end())
        placedCommands.erase(placed);
    CheckStepRequirements();
}

ENGINE_DESCRIBE(FirstTutorialHand) {
    ENGINE_FIELD(handTransform);
    ENGINE_FIELD(targetTileGlobalPos);
    // The glide takes its distance over this speed.
    ENGINE_FIELD(moveSpeed).Range(0.001, 100000);
}

void FirstTutorialHand::OnCreated() {
    commandsHandler = FindRequired<CommandsHandler>(this);
    if (!handTransform)
        ReportFault(this, "has no hand");
}

void FirstTutorialHand::OnEnabled() {
    if (!commandsHandler)
        return;
    commandsHandler->OnCommandsInitialized().Add(this, &FirstTutorialHand::OnCommandsInitialized);
    commandsHandler->OnCommandDrag().Add(this, &FirstTutorialHand::StopHandRoutine);
    commandsHandler->OnCommandPlaced().Add(this, &FirstTutorialHand::OnCommandPlaced);
    commandsHandler->OnCommandPositionReset().Add(this, &FirstTutorialHand::OnCommandPositionReset);
}

void FirstTutorialHand::OnDisabled() {
    if (!commandsHandler)
        return;
    commandsHandler->OnCommandsInitialized().Remove(this);
    commandsHandler->OnCommandDrag().Remove(this);
    commandsHandler->OnCommandPlaced().Remove(this);
    commandsHandler->OnCommandPositionReset().Remove(this);
}

void FirstTutorialHand::OnCommandsInitialized(const std::vector<Ref<CommandObject>>& pads) {
    if (pads.empty())
        return;
    // The hand follows the first pad alone, though OnCommandPlaced reacts to each of them.
    command = pads.front()->Owner();
    StartHandRoutine();
}

void FirstTutorialHand::OnCommandPlaced(const Ref<CommandObject>& pad, Vec3) {
    if (ToGridKey(pad->Owner()->Position()) == targetTileGlobalPos)
        StopHandRoutine();
    else
        StartHandRoutine();
}

void FirstTutorialHand::OnCommandPositionReset() {
    // The glide starts from the tray, wherever the pad itself is at this moment.
    if (const Ref<SceneObject>& tray = commandsHandler->commandsHolder())
        StartHandRoutine(true, tray->Position());
}

void FirstTutorialHand::StartHandRoutine(bool custom, Vec3 customCommandPos) {
    if (!command || !handTransform)
        return;
    handTransform->SetActive(true);
    // Stops the glide in progress, so that two routines never pull the hand at once.
    handRoutine.Stop();
    handRoutine = StartRoutine(Point(custom ? std::optional(customCommandPos) : std::nullopt));
}

void FirstTutorialHand::StopHandRoutine() {
    handRoutine.Stop();
    SetActive(handTransform, false);
}

Routine FirstTutorialHand::Point(std::optional<Vec3> customStart) {
    // The pads go before their section does.
    while (command) {
        // Without a custom start the pad's position is read anew on each pass. A custom one holds
        // for every pass until the routine is started again.
        co_await Glide(handTransform, customStart.value_or(command->Position()), Vec3(targetTileGlobalPos), moveSpeed);
        co_await Engine::Seconds(0.25f);
    }
}

}
