#pragma once

#include "core/Core.h"

namespace Engine {
class Sprite;
}

namespace PavroKit::RPG {

class LinearUpgradePath;

/// One step of an upgrade path: what buying it does to the player, and how a screen presents it.
class UpgradeModule : public Engine::Described {
    ENGINE_TYPE(UpgradeModule, Engine::Described);

public:
    void Initialize(const LinearUpgradePath& owner);
    /// It has just been bought.
    void Apply() { OnApply(); }
    /// It was bought in an earlier run.
    void LoadedApply() { OnApply(); }
    /// It is bought, and there is a new scene with a new player.
    void SceneLoaded() { OnSceneLoaded(); }

    virtual std::string DisplayName() const = 0;
    virtual std::string Description() const = 0;
    virtual Ref<Engine::Sprite> LoadIcon() = 0;
    virtual Ref<Engine::Sprite> LoadedIcon() const = 0;
    virtual void ReleaseIcon() = 0;

protected:
    virtual void OnInitialize() {}
    virtual void OnApply() {}
    virtual void OnSceneLoaded() {}

    const LinearUpgradePath* path = nullptr;
};

/// A step that stands once, at its place in a list.
class NormalUpgradeModule : public UpgradeModule {
    ENGINE_TYPE(NormalUpgradeModule, UpgradeModule);
};

/// The pattern for one step of every cycle of a repeating list.
class RepeatingUpgradeModule : public UpgradeModule {
    ENGINE_TYPE(RepeatingUpgradeModule, UpgradeModule);

public:
    /// An uninitialised copy for that cycle.
    virtual std::shared_ptr<RepeatingUpgradeModule> Clone(int recurrence) const = 0;

protected:
    /// The cycle that it belongs to, from 1.
    int recurrenceNumber = 0;
};

/// Content may write just the list.
struct UpgradeModulesContainer {
    ENGINE_RECORD(UpgradeModulesContainer);

    std::vector<std::shared_ptr<UpgradeModule>> modules;
};

/// Content may write just the list.
struct RepeatingUpgradeModulesContainer {
    ENGINE_RECORD(RepeatingUpgradeModulesContainer);

    std::vector<std::shared_ptr<RepeatingUpgradeModule>> modules;
};

}
