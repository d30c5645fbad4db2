/*
 * Clones the managers listed in the settings at start-up, and keeps a registry by id that decides
 * which ones live. The spawning loop does not register anything itself: each manager does so from
 * its own creation hook.
 */
#include "core/scenes/GlobalManager.h"

#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit {

namespace {

struct State {
    std::map<std::string, Ref<GlobalManager>> spawnedManagersById;
};

void Spawn(const Ref<GlobalManager>& manager) {
    const auto refuse = [&](std::string_view message) {
        PavroDebugger::Log("Global Managers Handler", message, LogType::Error, manager.Get());
    };

    // Checked on the listed manager before cloning, so a refused one never becomes an object.
    if (manager->ID().empty())
        refuse(fmt::format("Manager ids can't be null ({}).", manager->Name()));
    else if (Engine::Global<State>().spawnedManagersById.contains(manager->ID()))
        refuse(fmt::format("A manager with the same id ({}) already exists in the list, manager ids should be unique.",
                           manager->ID()));
    else
        Engine::Clone(manager);
}

}

ENGINE_DESCRIBE(GlobalManager) {
    ENGINE_FIELD(id);
}

void GlobalManager::OnCreated() {
    // Removes the whole object, not just this component.
    if (!GlobalManagersHandler::RegisterManager(this))
        Engine::Destroy(Owner());
}

ENGINE_DESCRIBE(GlobalManagersHandlerSettings) {
    ENGINE_FIELD(managers);
}

void GlobalManagersHandler::Initialize() {
    const auto settings = PavroSettings::GetSettings<GlobalManagersHandlerSettings>();
    if (!settings)
        return;

    for (const PavroAsset<GlobalManager>& reference : settings->managers)
        if (const Ref<GlobalManager> manager = reference.Load())
            Spawn(manager);
}

bool GlobalManagersHandler::RegisterManager(const Ref<GlobalManager>& manager) {
    // An existing entry is left alone by emplace, so the first manager keeps the id and a second
    // one with it gets false.
    const bool added = Engine::Global<State>().spawnedManagersById.emplace(manager->ID(), manager).second;
    if (added)
        manager->Owner()->KeepAcrossScenes();
    return added;
}

}
