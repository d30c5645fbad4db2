#include "core/modules/InternallyModularComponent.h"

namespace PavroKit {

ENGINE_DESCRIBE(ModularComponent) {
    ENGINE_FIELD(playOnEnable);
    type.Method("Play", [](ModularComponent& self) { self.Play(); });
    type.Method("Stop", [](ModularComponent& self) { self.Stop(); });
}

void ModularComponent::OnCreated() {
    CacheModules();
}

void ModularComponent::OnEnabled() {
    if (playOnEnable)
        Play();
}

void ModularComponent::OnStarted() {
    for (InternalModule* module : allModules)
        module->OnControllerStart();
}

void ModularComponent::FrameUpdate() {
    if (IsPlaying())
        for (InternalModule* module : updateModules)
            module->FrameUpdate();
}

void ModularComponent::LateFrameUpdate() {
    if (IsPlaying())
        for (InternalModule* module : lateUpdateModules)
            module->LateFrameUpdate();
}

void ModularComponent::PhysicsUpdate() {
    if (IsPlaying())
        for (InternalModule* module : fixedUpdateModules)
            module->PhysicsUpdate();
}

void ModularComponent::OnDisabled() {
    Stop();
}

void ModularComponent::OnDestroyed() {
    for (InternalModule* module : allModules)
        module->OnDestroyed();
}

void ModularComponent::CacheModules() {
    if (std::exchange(cachedModules, true))
        return;

    allModules = InternalModules();
    for (InternalModule* module : allModules) {
        if (module->UseUpdate())
            updateModules.push_back(module);
        if (module->UseLateUpdate())
            lateUpdateModules.push_back(module);
        if (module->UseFixedUpdate())
            fixedUpdateModules.push_back(module);
    }
}

void ModularComponent::ApplyPlayState(bool playing) {
    for (InternalModule* module : allModules)
        playing ? module->Enable() : module->Disable();
}

}
