/*
 * Loads the settings modules into one global list and finds them there by type. `Initialize` fills
 * the list and sets the flag before it raises the event, so listeners can already look modules up.
 * Separately, static `AskedForSettings` objects link themselves into a chain, which
 * `WarnOfMissingModules` walks to compare what the code asks for with what was loaded.
 */
#include "core/settings/PavroSettings.h"

#include "core/logging/PavroDebugger.h"
#include "engine/content/Catalogue.h"
#include "engine/content/Resources.h"

#include <filesystem>

namespace PavroKit {

namespace {

struct State {
    std::vector<Ref<SettingsModule>> settings;
    bool isInitialized = false;
    Event<> onInitialize;
};

// Head of the chain. A constant initializer sets it before the constructor of any static runs, so
// no entry is wiped by a late initialization.
const Detail::AskedForSettings* newestAsked = nullptr;

/// The folder on the disk, for people to look in; only its name when the content has no folder.
std::string FolderShown() {
    const std::string& content = Engine::Catalogue::Current().Folder();
    return content.empty() ? std::string(PavroSettings::folder)
                           : (std::filesystem::path(content) / PavroSettings::folder).string();
}

}

// Becomes the new head and keeps the former one as `next`.
Detail::AskedForSettings::AskedForSettings(const Engine::Type& (*type)())
    : type(type), next(std::exchange(newestAsked, this)) {}

ENGINE_DESCRIBE(SettingsModule) {}

void PavroSettings::Initialize() {
    auto& state = Engine::Global<State>();
    state.settings = Engine::Resources::LoadAll<SettingsModule>(folder);
    state.isInitialized = true;
    state.onInitialize.Raise();
}

bool PavroSettings::IsInitialized() {
    return Engine::Global<State>().isInitialized;
}

Event<>& PavroSettings::OnInitialize() {
    return Engine::Global<State>().onInitialize;
}

bool PavroSettings::Has(const Engine::Type& type) {
    return std::ranges::any_of(Engine::Global<State>().settings,
                               [&](const Ref<SettingsModule>& module) { return module->GetType().IsA(type); });
}

// A module of a derived type matches too, so the load order decides between several candidates.
SettingsModule* PavroSettings::Find(const Engine::Type& type) {
    for (const Ref<SettingsModule>& module : Engine::Global<State>().settings)
        if (module->GetType().IsA(type))
            return module.Get();

    // `pavro --check-content` names the folder that lacks it.
    PavroDebugger::Log("Settings",
                       fmt::format("Couldn't find the settings object you're looking for ({})", type.Name()),
                       LogType::Error);
    return nullptr;
}

int PavroSettings::WarnOfMissingModules() {
    // Without a loaded list every module would look missing.
    if (!IsInitialized())
        Initialize();

    std::vector<const Engine::Type*> missing;
    for (const auto* asked = newestAsked; asked; asked = asked->next)
        if (const Engine::Type& type = asked->type(); !Has(type))
            missing.push_back(&type);
    // Statics in different source files are constructed in no fixed order; sorting by name keeps
    // the report stable.
    std::ranges::sort(missing, {}, &Engine::Type::Name);

    for (const Engine::Type* type : missing)
        Engine::Log::Info(fmt::format("Warning: there is no {} in '{}', so the service that asks for it stays off",
                                      type->Name(), FolderShown()));
    return static_cast<int>(missing.size());
}

}
