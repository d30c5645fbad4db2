/*
 * Runs a pad's command on an agent. The executor checks the data, calls the command's virtual
 * function and then the callback. A direction command maps its setting to a world axis, turns the
 * agent's owner at once and blends the visual child after it.
 */
#include "puzzle/commands/Command.h"

#include "puzzle/Blend.h"
#include "puzzle/crowd/Character.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(Command) {
    type.Menu("Game Specific/Command");
}

ENGINE_DESCRIBE(DirectionCommand) {
    type.Menu("Game Specific/Command/Direction Command");
    ENGINE_FIELD(direction);
    ENGINE_FIELD(rotaitonLerpDuration);
}

void DirectionCommand::ExcecuteCommand(const Ref<Character>& agent) {
    switch (direction) {
    case Direction::Left: return ChangeAgentDirection(agent, Math::Left);
    case Direction::Right: return ChangeAgentDirection(agent, Math::Right);
    // Up and Down lie on the ground, along the world's forward and back axes.
    case Direction::Up: return ChangeAgentDirection(agent, Math::Forward);
    case Direction::Down: return ChangeAgentDirection(agent, Math::Back);
    }
}

void DirectionCommand::ChangeAgentDirection(const Ref<Character>& agent, Vec3 forward) const {
    const Ref<SceneObject> visual = agent->CharacterTransform();
    // Read before the owner turns. The child turns with its parent, so a later reading would start
    // the blend where it ends.
    const Quat shown = visual ? visual->Rotation() : Math::Identity;
    agent->Owner()->SetForward(forward);
    if (visual)
        agent->StartRoutine(Blend(shown, Math::LookRotation(forward), rotaitonLerpDuration,
                                  [visual](Quat rotation) { visual->SetRotation(rotation); }));
}

ENGINE_DESCRIBE(CommandData) {
    type.ShortForm("command");
    ENGINE_FIELD(command);
    ENGINE_FIELD(colorID);
}

ENGINE_DESCRIBE(CommandsExecutor) {}

void CommandsExecutor::ExecuteCommand(const CommandData& data, const Ref<Character>& agent,
                                      const Callback<>& onExcute) {
    // A missing command, a missing agent or a colour that does not match ends the call before both
    // the command and the callback.
    if (!data.command || !agent || !Accepts(data.colorID, agent->ColorID()))
        return;
    data.command->ExcecuteCommand(agent);
    onExcute();
}

}
