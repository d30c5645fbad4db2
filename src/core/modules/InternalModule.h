#pragma once

#include "core/Core.h"

namespace PavroKit {

/// A small behaviour that a modular component holds for its whole life. It is enabled while its host plays.
class InternalModule : public Engine::Described {
    ENGINE_TYPE(InternalModule, Engine::Described);

public:
    // The per-frame calls that it wants. The host asks once.
    virtual bool UseUpdate() const { return false; }
    virtual bool UseLateUpdate() const { return false; }
    virtual bool UseFixedUpdate() const { return false; }

    bool IsEnabled() const { return isEnabled; }
    void Enable();
    void Disable();

protected:
    /// Once, when its host is created and has given it its references.
    virtual void OnInitialize() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    /// Once, before its host's first frame, whether or not the host plays.
    virtual void OnControllerStart() {}
    virtual void FrameUpdate() {}
    virtual void LateFrameUpdate() {}
    virtual void PhysicsUpdate() {}

private:
    friend class ModularComponent;

    bool isEnabled = false;
};

}
