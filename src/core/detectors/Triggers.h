#pragma once

#include "core/events/Events.h"
#include "engine/physics/Collider.h"

namespace PavroKit {

/// Reports the objects of chosen layers that enter the trigger on its object.
class TriggerEnterInvoker final : public Component, public Engine::ITriggerListener {
    ENGINE_TYPE(TriggerEnterInvoker, Component);

public:
    SceneObjectEvent OnEnter;

private:
    void OnTriggerEntered(const Ref<Engine::Collider>& other) override;

    LayerMask layerMask;
};

/// A flag that reads true once for each time it is set.
class TriggerBool {
    ENGINE_RECORD(TriggerBool);

public:
    bool Trigger() { return std::exchange(trigger, false); }
    void SetTrigger(bool value) { trigger = value; }

private:
    bool trigger = false;
};

}
