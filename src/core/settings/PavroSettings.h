#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

namespace Detail {

/// Notes, before the program starts, each kind of module that some code asks for (once for each kind), so that a
/// check of the content can tell which ones the folder lacks. It only stores a pointer: the order of statics is moot.
struct AskedForSettings {
    explicit AskedForSettings(const Engine::Type& (*type)());
    const Engine::Type& (*type)();
    const AskedForSettings* next;
};

}

/// Loads every settings module before any other start-up hook runs, and hands each service its own.
class PavroSettings {
public:
    /// Where the modules are, in the content folder.
    static constexpr std::string_view folder = "Pavro Settings";

    /// The start-up hook of the registration phase.
    static void Initialize();

    static bool IsInitialized();
    static Event<>& OnInitialize();

    /// The first module that is a `T`, in the order of the file names. Logs an error and gives none without one.
    template <std::derived_from<SettingsModule> T>
    static Ref<T> GetSettings() {
        static_cast<void>(askedFor<T>);
        return static_cast<T*>(Find(Engine::TypeOf<T>()));
    }

    /// For checking content: logs a warning for each kind of module that the code asks for and the folder lacks,
    /// so that the service which asks for it would stay off, and gives their number. Loads the folder if needed.
    static int WarnOfMissingModules();

private:
    static SettingsModule* Find(const Engine::Type& type);
    static bool Has(const Engine::Type& type);

    template <class T>
    static inline const Detail::AskedForSettings askedFor{&Engine::TypeOf<T>};
};

}
