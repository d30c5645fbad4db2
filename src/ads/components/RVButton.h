#pragma once

#include "core/Core.h"

namespace PavroKit::MotionFactory {
class VisibilityMotionController;
}

namespace PavroKit::Ads {

/// Turns the `KButton` on its object into an offer of a reward for watching a video.
class RVButton final : public Component {
    ENGINE_TYPE(RVButton, Component);

public:
    /// The owner names the placement and the reward before the button is used.
    void Initialize(std::string placement, Callback<> reward);

    /// Whether a video was loaded at the last refresh. It has nothing to do with the setter.
    bool Interactable() const { return isRVAvailable; }
    /// Switches the button itself.
    void SetInteractable(bool interactable);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Refresh();
    void OnClick();

    /// Shown while no video is loaded.
    Ref<MotionFactory::VisibilityMotionController> loadingIndicator;

    bool isRVAvailable = false;
    std::string source;
    Callback<> onReward;
};

}
