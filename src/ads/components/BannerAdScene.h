#pragma once

#include "core/Core.h"

namespace PavroKit::Ads {

/// Shows the banner while it is enabled. There is only one banner, so disabling any of these hides it.
class BannerAdScene final : public Component {
    ENGINE_TYPE(BannerAdScene, Component);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Routine ShowNextFrame();

    std::string sourceName = "level";
};

}
