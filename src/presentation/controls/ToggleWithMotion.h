#pragma once

#include "audio/players/SFXClip.h"

namespace PavroKit {

namespace KUI {
class KUIElementBase;
}
class RectToRect;

/// An on/off switch that slides a check mark, and shows different elements for its two values.
class ToggleWithMotion final : public Component {
    ENGINE_TYPE(ToggleWithMotion, Component);

public:
    /// Raised by every `SetValue`, also when the value stays the same.
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    /// An immediate change makes no sound.
    void SetValue(bool on, bool immediate);
    void Switch() { SetValue(!isOn, false); }

private:
    void OnStarted() override;

    /// Whether it sets `defaultValue` at the start, over whatever was set before.
    bool prewarm = true;
    bool defaultValue = true;
    /// Its place 0 is off, and 1 is on.
    Ref<RectToRect> checkMarkRTR;
    std::vector<Ref<KUI::KUIElementBase>> onUIE;
    std::vector<Ref<KUI::KUIElementBase>> offUIE;
    SFXClip turnOnAudio;
    SFXClip turnOffAudio;

    bool isOn = false;
};

}
