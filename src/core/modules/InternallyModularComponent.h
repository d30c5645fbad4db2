#pragma once

#include "core/modules/IPavroPlayable.h"
#include "core/modules/InternalModule.h"
#include "core/modules/ModulesContainer.h"

namespace PavroKit {

/// What every `InternallyModularComponent` does, whatever its kind of module: it enables its modules while it plays
/// and passes the engine's steps on to them. A subclass that overrides a step calls the base version.
class ModularComponent : public Component, public IPavroPlayable {
    ENGINE_TYPE(ModularComponent, Component);

public:
    IPavroPlayable& Playable() { return *this; }
    bool CanBePlayed() const { return true; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void PhysicsUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    /// The modules in list order, without the empty entries. The list is read once, at the latest on creation.
    std::span<InternalModule* const> CachedModules() {
        if (!cachedModules)
            CacheModules();
        return allModules;
    }

    bool playOnEnable = true;

private:
    virtual std::vector<InternalModule*> InternalModules() const = 0;
    void CacheModules();
    void ApplyPlayState(bool playing) final;

    bool cachedModules = false;
    std::vector<InternalModule*> updateModules;
    std::vector<InternalModule*> lateUpdateModules;
    std::vector<InternalModule*> fixedUpdateModules;
    std::vector<InternalModule*> allModules;
};

/// A component that hosts the modules which content lists under `modules`. Each host sets its modules up itself:
///
///     class Turret : public InternallyModularComponent<TurretModule> {
///         ENGINE_TYPE(Turret, InternallyModularComponent<TurretModule>);
///
///         void OnCreated() override {
///             Base::OnCreated();
///             ForEachModule([this](TurretModule& module) { module.Initialize(this); });
///         }
///     };
template <class TModule>
class InternallyModularComponent : public ModularComponent {
    ENGINE_TEMPLATE(InternallyModularComponent, ModularComponent) { ENGINE_FIELD_AS("modules", modulesContainer); }

public:
    /// The first module that is a `U`, or none. It may be asked for before the component is created.
    template <class U>
    U* GetModule() {
        for (InternalModule* module : CachedModules())
            if (U* match = AsKind<U>(module))
                return match;
        return nullptr;
    }

    template <class U>
    std::vector<U*> GetModules() {
        std::vector<U*> matches;
        for (InternalModule* module : CachedModules())
            if (U* match = AsKind<U>(module))
                matches.push_back(match);
        return matches;
    }

protected:
    template <class Visit>
    void ForEachModule(Visit visit) {
        for (InternalModule* module : CachedModules())
            visit(static_cast<TModule&>(*module));
    }

    ModulesContainer<TModule> modulesContainer;

private:
    /// `TModule` is what all modules are, not a kind to look for.
    template <class U>
    static U* AsKind(InternalModule* module) {
        return std::is_same_v<U, TModule> ? nullptr : Engine::Cast<U>(module);
    }

    std::vector<InternalModule*> InternalModules() const final {
        std::vector<InternalModule*> modules;
        modules.reserve(modulesContainer.modules.size());
        for (const std::shared_ptr<TModule>& module : modulesContainer.modules)
            if (module)
                modules.push_back(module.get());
        return modules;
    }
};

}
