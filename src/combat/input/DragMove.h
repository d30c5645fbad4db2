#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Reports how far a drag moves in each frame, in shares of the screen.
class DragMove final : public Component {
    ENGINE_TYPE(DragMove, Component);

public:
    /// Switching it off ends a running drag.
    void ChangeControlableState(bool on);

    Event<Vec3> OnValueChange;

protected:
    void FrameUpdate() override;

private:
    float sensitivity = 1;

    bool isControlable = false;
    bool active = false;
    Vec2 lastPointerPos;
    Vec2 screenSize;
};

}
