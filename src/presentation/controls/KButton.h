#pragma once

#include "audio/players/SFXClip.h"
#include "presentation/controls/KSelectable.h"

namespace PavroKit {

/// The game's button: its content sinks under the finger and springs back, and a click makes a sound.
class KButton : public KSelectable, public Engine::PointerClickHandler, public Engine::SubmitHandler {
    ENGINE_TYPE(KButton, KSelectable);

public:
    KButton();

    Event<> onClick;

    /// Does nothing unless it is active and interactable.
    void Press();

    void OnPointerClick(const Engine::PointerEvent&) override { Press(); }
    void OnSubmit() override;

private:
    Routine ShowSubmit();

    SFXClip m_OnClickSFX;
};

}
