#pragma once

#include "core/settings/SettingsModule.h"
#include "puzzle/commands/CommandObject.h"

namespace PavroKit::Puzzle {

class CommandsSettings final : public SettingsModule {
    ENGINE_TYPE(CommandsSettings, SettingsModule);

public:
    struct CommandColoredPrefabData {
        ENGINE_RECORD(CommandColoredPrefabData);

        Ref<ColorID> colorID;
        Ref<CommandObject> commandPrefab;
    };

    /// The pad templates of one command.
    struct CommandPrefabData {
        ENGINE_RECORD(CommandPrefabData);

        std::string commandName;
        Ref<Command> command;
        Ref<CommandObject> colorlessPrefab;
        std::vector<CommandColoredPrefabData> commandColoredPrefabData;
    };

    std::string_view Name() const override { return "Game Specific/Commands"; }
    std::string_view Description() const override { return "Global configuration to allow global access for commands"; }

    const std::vector<CommandPrefabData>& CommandPrefabDataList() const { return commandPrefabData; }

    std::vector<CommandPrefabData> commandPrefabData;
    Ref<Command> up;
    Ref<Command> down;
    Ref<Command> left;
    Ref<Command> right;
    Ref<Command> jump;
};

/// The game's commands, and the pad template for each command and colour.
class Commands {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// Without a colour, the colourless pad. None when there is no such template.
    static Ref<CommandObject> GetCommandPrefab(const Ref<Command>& command, const Ref<ColorID>& color);

    static Ref<Command> Up() { return Get(&CommandsSettings::up); }
    static Ref<Command> Down() { return Get(&CommandsSettings::down); }
    static Ref<Command> Left() { return Get(&CommandsSettings::left); }
    static Ref<Command> Right() { return Get(&CommandsSettings::right); }
    static Ref<Command> Jump() { return Get(&CommandsSettings::jump); }

private:
    static Ref<Command> Get(Ref<Command> CommandsSettings::* field);
};

}
