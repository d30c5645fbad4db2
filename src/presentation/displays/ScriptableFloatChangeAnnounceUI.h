#pragma once

#include "core/Core.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit {

class ScriptableFloat;
namespace MotionFactory {
class VisibilityMotionController;
}

/// Pops up a coloured number that counts up to each change of a float, in real time.
class ScriptableFloatChangeAnnounceUI final : public Component {
    ENGINE_TYPE(ScriptableFloatChangeAnnounceUI, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override { StartRoutine(ListenFromNextFrame()); }
    void OnDisabled() override;

private:
    Routine ListenFromNextFrame();
    void OnValueChange(float newValue);
    Routine Animating(float difference);
    void ShowNumber(float number) const;

    Ref<ScriptableFloat> scriptableFloat;
    /// It must not deactivate the announcer's own object, which would stop listening.
    Ref<MotionFactory::VisibilityMotionController> motionController;
    Ref<Engine::Label> valueTXT;
    Ref<Engine::Image> arrow;
    Color positiveColor{0, 1, 0, 1};
    Color negativeColor{1, 0, 0, 1};

    float currentValue = 0;
    RoutineHandle announcement;
    bool listen = false;
};

}
