#pragma once

#include "core/assets/PavroAsset.h"
#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// Makes its object the only one with its id, and keeps it across scenes. A later copy destroys itself.
class GlobalManager : public Component {
    ENGINE_TYPE(GlobalManager, Component);

public:
    const std::string& ID() const { return id; }

protected:
    void OnCreated() override;

private:
    std::string id;
};

class GlobalManagersHandlerSettings final : public SettingsModule {
    ENGINE_TYPE(GlobalManagersHandlerSettings, SettingsModule);

public:
    int Priority() const override { return 0; }
    std::string_view Name() const override { return "General/Global Managers"; }
    std::string_view Description() const override {
        return "Control the game objects that should be spawned in every scene.";
    }

    std::vector<PavroAsset<GlobalManager>> managers;
};

/// Spawns the managers that its settings list. An id stays taken for the whole launch.
class GlobalManagersHandler {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// False when the manager's id is taken.
    static bool RegisterManager(const Ref<GlobalManager>& manager);
};

}
