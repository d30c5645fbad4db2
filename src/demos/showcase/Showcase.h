#pragma once

#include "core/Core.h"

namespace Engine {
class NavAgent;
}

namespace PavroKit::Demos {

/// Stirs the scene that shows the engine's services: it sends walkers to and fro across the origin, and throws bodies.
class Showcase final : public Component {
    ENGINE_TYPE(Showcase, Component);

public:
    void ThrowBodies();
    void SetWalkingSpeed(float speed);

protected:
    void OnStarted() override;

private:
    Routine WalkToAndFro(Ref<Engine::NavAgent> walker);

    float throwSpeed = 7;
};

}
