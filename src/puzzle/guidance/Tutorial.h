#pragma once

#include "puzzle/commands/Command.h"
#include "puzzle/grid/TileMap.h"

namespace PavroKit::Puzzle {

class CommandObject;
class CommandsHandler;

/// Shows each step's hints until the pads that it asks for lie on their tiles.
class TutorialManager final : public Component {
    ENGINE_TYPE(TutorialManager, Component);

public:
    struct TutorialCommand {
        ENGINE_RECORD(TutorialCommand);

        CommandData commandData;
        /// The tile's local position.
        Vec3 targetTilePosition;
    };

    struct TutorialStep {
        ENGINE_RECORD(TutorialStep);

        std::vector<Ref<SceneObject>> tutorialObjects;
        std::vector<TutorialCommand> tutorialCommands;
    };

    void ShowCurrentTutorialStep() { SetStepShown(true); }
    void HideCurrentTutorialStep() { SetStepShown(false); }
    /// After the last step it only hides that one.
    void ShowNextTutorialStep();
    void CheckStepRequirements();
    static bool CompareCommands(const CommandData& a, const CommandData& b) { return a == b; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override { ShowCurrentTutorialStep(); }
    void OnDisabled() override;

private:
    struct PlacedCommand {
        CommandData commandData;
        GridKey cell;
    };

    void SetStepShown(bool shown);
    bool IsPlaced(const TutorialCommand& required) const;
    void OnCommandPlaced(const Ref<CommandObject>& pad, Vec3 tileLocalPos);
    void OnCommandRemoved(Vec3 tileLocalPos);

    std::vector<TutorialStep> tutorialSteps;

    Ref<CommandsHandler> commandsHandler;
    std::vector<PlacedCommand> placedCommands;
    std::size_t curTutorialStepIndex = 0;
    bool isCurTutorialStepShown = false;
};

/// A hand that keeps gliding from the section's first pad to its tile, until a pad lies there.
class FirstTutorialHand final : public Component {
    ENGINE_TYPE(FirstTutorialHand, Component);

public:
    /// Starts from the given place if `custom`, and else from wherever the pad is.
    void StartHandRoutine(bool custom = false, Vec3 customCommandPos = {});
    void StopHandRoutine();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Routine Point(std::optional<Vec3> customStart);
    void OnCommandsInitialized(const std::vector<Ref<CommandObject>>& pads);
    void OnCommandPlaced(const Ref<CommandObject>& pad, Vec3 tileLocalPos);
    void OnCommandPositionReset();

    Ref<SceneObject> handTransform;
    GridKey targetTileGlobalPos{};
    float moveSpeed = 2;

    Ref<CommandsHandler> commandsHandler;
    Ref<SceneObject> command;
    RoutineHandle handRoutine;
};

}
