#pragma once

#include "core/Core.h"

namespace PavroKit {

/// A component without behaviour, for services to run their routines on.
class EmptyComponent final : public Component {
    ENGINE_TYPE(EmptyComponent, Component);

public:
    /// One on a new object of that name, which outlives scene loads.
    static Ref<EmptyComponent> CreatePersistent(std::string objectName);
};

/// A routine host to place in a scene.
class CoroutinePlayer final : public Component {
    ENGINE_TYPE(CoroutinePlayer, Component);
};

}
