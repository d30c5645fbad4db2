#pragma once

#include "core/Core.h"

namespace PavroKit::SceneManagement {

/// Lets content open a scene: bind a button's click to `Load`.
class SceneLoader final : public Component {
    ENGINE_TYPE(SceneLoader, Component);

public:
    void Load() const;

private:
    std::string sceneName;
};

}
