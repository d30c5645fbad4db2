#pragma once

#include "core/Core.h"

/// Shows one of its objects, chosen by the number of clears in the first level group. The last stands for all beyond.
class EnableGOByClearedLevelsCount final : public Engine::Component {
    ENGINE_TYPE(EnableGOByClearedLevelsCount, Engine::Component);

    void OnStarted() override;

    std::vector<Engine::Ref<Engine::SceneObject>> gos;
};
