#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Shows the device identifier in the label on its object.
class DeviceIdentifierText final : public Component {
    ENGINE_TYPE(DeviceIdentifierText, Component);

protected:
    void OnStarted() override;
};

}
