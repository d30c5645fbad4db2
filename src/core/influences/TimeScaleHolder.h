#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Holds the game's time scale while it is enabled: on a screen that shows and hides by activation, the game stands
/// still exactly while the screen is up, and goes on again however the screen goes, a scene change included.
class TimeScaleHolder final : public Component {
    ENGINE_TYPE(TimeScaleHolder, Component);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// One per holder, as for every controller of the time scale.
    std::string controllerId;
    float timeScale = 0;
};

}
