#include "core/settings/PavroSettings.h"

#include "core/logging/PavroDebugger.h"
#include "engine/content/Resources.h"

namespace PavroKit {

namespace {

struct State {
    std::vector<Ref<SettingsModule>> settings;
    bool isInitialized = false;
    Event<> onInitialize;
};

}

ENGINE_DESCRIBE(SettingsModule) {}

void PavroSettings::Initialize() {
    auto& state = Engine::Global<State>();
    state.settings = Engine::Resources::LoadAll<SettingsModule>("Pavro Settings");
    state.isInitialized = true;
    state.onInitialize.Raise();
}

bool PavroSettings::IsInitialized() {
    return Engine::Global<State>().isInitialized;
}

Event<>& PavroSettings::OnInitialize() {
    return Engine::Global<State>().onInitialize;
}

SettingsModule* PavroSettings::Find(const Engine::Type& type) {
    for (const Ref<SettingsModule>& module : Engine::Global<State>().settings)
        if (module->GetType().IsA(type))
            return module.Get();

    PavroDebugger::Log("Settings",
                       fmt::format("Couldn't find the settings object you're looking for ({})", type.Name()),
                       LogType::Error);
    return nullptr;
}

}
