// The settings modules that only tools read.
#pragma once

#include "core/settings/SettingsModule.h"

namespace PavroKit {

// Everything here is off or empty until content sets it.
class EditorUtilitiesSettings final : public SettingsModule {
    ENGINE_TYPE(EditorUtilitiesSettings, SettingsModule);

public:
    // Far below the 5000 that a module has by default, but above the 0 of `ProjectSetupSettings`.
    int Priority() const override { return 80; }
    std::string_view Name() const override { return "Editor/Editor Utilities"; }
    std::string_view Description() const override { return "Various editor utilities that help with small tasks."; }

    bool clearStoreOnPlay = false;
    bool buildAddressedAssetsOnBuild = false;
    std::vector<std::string> adNetworkIdentifiers;
};

// Has no fields of its own, only the place and description that its getters give.
class ProjectSetupSettings final : public SettingsModule {
    ENGINE_TYPE(ProjectSetupSettings, SettingsModule);

public:
    int Priority() const override { return 0; }
    std::string_view Name() const override { return "Project Setup"; }
    std::string_view Description() const override {
        return "Setting up the essential parameters of the project's settings.";
    }
};

}
