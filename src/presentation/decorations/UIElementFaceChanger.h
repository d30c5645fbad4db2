#pragma once

#include "core/Core.h"

namespace Engine {
class CanvasGroup;
class Rect;
}

namespace PavroKit {

/// Shows one face of a card only while the card, turning about its vertical axis, has that side to the viewer.
class UIElementFaceChanger final : public Component {
    ENGINE_TYPE(UIElementFaceChanger, Component);

public:
    Event<> OnShouldShow;
    Event<> OnShouldHide;

private:
    void OnStarted() override;
    void FrameUpdate() override;

    bool IsSeenFromFront() const;
    void ApplyView();

    Ref<Engine::Rect> myRT;
    Ref<Engine::CanvasGroup> canvasGroup;
    bool isFrontFace = true;

    bool curViewIsFront = false;
};

}
