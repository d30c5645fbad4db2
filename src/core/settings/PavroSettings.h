#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// Loads every settings module before any other start-up hook runs, and hands each service its own.
class PavroSettings {
public:
    /// The start-up hook of the registration phase.
    static void Initialize();

    static bool IsInitialized();
    static Event<>& OnInitialize();

    /// The first module that is a `T`, in the order of the file names. Logs an error and gives none without one.
    template <std::derived_from<SettingsModule> T>
    static Ref<T> GetSettings() {
        return static_cast<T*>(Find(Engine::TypeOf<T>()));
    }

private:
    static SettingsModule* Find(const Engine::Type& type);
};

}
