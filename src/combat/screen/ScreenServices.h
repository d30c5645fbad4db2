// Two switches over the whole screen, which any number of callers can hold at once under their ids.
#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Keeps track of who wants touches blocked. It blocks nothing itself, and says so in the error log.
class InputBlocker {
public:
    static bool IsTouchBlocked();
    static void BlockTouches(std::string_view blockerID);
    static void UnblockTouches(std::string_view blockerID);
};

/// A loading overlay that shows while any loader is held. It outlives scene loads.
class ScreenOverlayLoading final : public Component {
    ENGINE_TYPE(ScreenOverlayLoading, Component);

public:
    /// No start-up hook does this: its user does, before the first loader.
    static void Initialize();

    static void SetLoader(std::string_view controllerId, int priority);
    static void RemoveLoader(std::string_view controllerId);
    static void RemoveAllLoaders();
};

}
