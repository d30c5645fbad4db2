/*
 * Builds a table from the settings, by command and then by colour, and answers template lookups
 * from it. Initialize fills the shared state and the getters only read it, so it has to run first.
 * With no settings or an empty table the lookups give null.
 */
#include "puzzle/commands/Commands.h"

#include "core/settings/PavroSettings.h"

namespace PavroKit::Puzzle {

namespace {

struct State {
    Ref<CommandsSettings> settings;
    /// The colourless pad stands under no colour.
    std::unordered_map<Ref<Command>, std::unordered_map<Ref<ColorID>, Ref<CommandObject>>> commandObjectByCommand;
};

}

ENGINE_DESCRIBE(CommandsSettings::CommandColoredPrefabData) {
    ENGINE_FIELD(colorID);
    ENGINE_FIELD(commandPrefab);
}

ENGINE_DESCRIBE(CommandsSettings::CommandPrefabData) {
    ENGINE_FIELD(commandName);
    ENGINE_FIELD(command);
    ENGINE_FIELD(colorlessPrefab);
    ENGINE_FIELD(commandColoredPrefabData);
}

ENGINE_DESCRIBE(CommandsSettings) {
    ENGINE_FIELD(commandPrefabData);
    ENGINE_FIELD(up);
    ENGINE_FIELD(down);
    ENGINE_FIELD(left);
    ENGINE_FIELD(right);
    ENGINE_FIELD(jump);
}

void Commands::Initialize() {
    auto& [settings, table] = Engine::Global<State>();
    settings = PavroSettings::GetSettings<CommandsSettings>();
    if (!settings)
        return;

    for (const auto& entry : settings->CommandPrefabDataList()) {
        auto& pads = table[entry.command];
        // The colourless pad goes in first, even when it is null, so a failed insert means that an
        // earlier entry had the same command.
        if (!pads.emplace(nullptr, entry.colorlessPrefab).second) {
            ReportFault(settings.Get(), "lists a command twice");
            // The first entry wins as a whole: the coloured pads of the repeat are skipped too.
            continue;
        }
        // A coloured entry without a colour collides with the colourless pad and is reported as a
        // repeat.
        for (const auto& [color, pad] : entry.commandColoredPrefabData)
            if (!pads.emplace(color, pad).second)
                ReportFault(settings.Get(), "lists a colour twice for one command");
    }
}

Ref<CommandObject> Commands::GetCommandPrefab(const Ref<Command>& command, const Ref<ColorID>& color) {
    const auto& table = Engine::Global<State>().commandObjectByCommand;
    const auto pads = table.find(command);
    // A colour without a pad gives null, with no fallback to the colourless pad. The check comes
    // first because at would throw.
    return pads != table.end() && pads->second.contains(color) ? pads->second.at(color) : nullptr;
}

// The member pointer picks the settings field, so one null check serves all the named getters.
Ref<Command> Commands::Get(Ref<Command> CommandsSettings::* field) {
    const Ref<CommandsSettings>& settings = Engine::Global<State>().settings;
    return settings ? (*settings).*field : nullptr;
}

}
