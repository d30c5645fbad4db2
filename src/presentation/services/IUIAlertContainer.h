#pragma once

#include "core/Core.h"

namespace PavroKit {

enum class UIAlertState { None = 0, Generic = 1, New = 2, Star = 3, Upgrade = 4, Armor = 5, Forge = 6 };

/// Something that may have news for the player, which a `UIAlert` dot can follow.
class IUIAlertContainer {
public:
    virtual ~IUIAlertContainer() = default;

    virtual UIAlertState CurrentAlertState() const = 0;
    virtual Event<UIAlertState>& OnAlertStateChange() = 0;
};

}
