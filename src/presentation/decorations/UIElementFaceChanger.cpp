#include "presentation/decorations/UIElementFaceChanger.h"

#include "engine/ui/Canvas.h"

namespace PavroKit {

ENGINE_DESCRIBE(UIElementFaceChanger) {
    ENGINE_FIELD(myRT);
    ENGINE_FIELD(canvasGroup);
    ENGINE_FIELD(isFrontFace);
    ENGINE_FIELD(OnShouldShow);
    ENGINE_FIELD(OnShouldHide);
}

void UIElementFaceChanger::OnStarted() {
    if (myRT)
        ApplyView();
}

void UIElementFaceChanger::FrameUpdate() {
    if (myRT && IsSeenFromFront() != curViewIsFront)
        ApplyView();
}

bool UIElementFaceChanger::IsSeenFromFront() const {
    const float turn = myRT->Owner()->EulerAngles().y;
    return turn <= 90 || turn >= 270;
}

void UIElementFaceChanger::ApplyView() {
    curViewIsFront = IsSeenFromFront();
    const bool shown = curViewIsFront == isFrontFace;
    if (canvasGroup)
        canvasGroup->SetAlpha(shown ? 1 : 0);
    (shown ? OnShouldShow : OnShouldHide).Raise();
}

}
