#pragma once

#include "core/utilities/StaticInstance.h"
#include "puzzle/Wiring.h"
#include "puzzle/grid/ColorID.h"

namespace PavroKit::Puzzle {

class Character;

/// What a pad does to an agent.
class Command : public DataAsset {
    ENGINE_TYPE(Command, DataAsset);

public:
    virtual void ExcecuteCommand(const Ref<Character>&) {}
};

/// Turns an agent to a direction of the world.
class DirectionCommand final : public Command {
    ENGINE_TYPE(DirectionCommand, Command);

public:
    enum class Direction { Left, Right, Up, Down };

    void ExcecuteCommand(const Ref<Character>& agent) override;
    /// The agent faces that way at once, and its visual child follows.
    void ChangeAgentDirection(const Ref<Character>& agent, Vec3 forward) const;

private:
    Direction direction = Direction::Left;
    float rotaitonLerpDuration = 0.25f;
};

/// A command for the agents of one colour, or without one for all.
struct CommandData {
    ENGINE_RECORD(CommandData);

    bool operator==(const CommandData&) const = default;

    Ref<Command> command;
    Ref<ColorID> colorID;
};

/// Runs the pads' commands on the agents that they are meant for.
class CommandsExecutor final : public Component, public StaticInstance<CommandsExecutor> {
    ENGINE_TYPE(CommandsExecutor, Component);

public:
    /// `onExcute` is called only when the command has run.
    void ExecuteCommand(const CommandData& data, const Ref<Character>& agent, const Callback<>& onExcute = nullptr);

protected:
    void OnCreated() override { SetInstance(this); }
};

}
