#pragma once

#include "core/settings/SettingsModule.h"
#include "presentation/layout/RectUtilities.h"

namespace Engine {
class Canvas;
class Label;
}

namespace PavroKit {

namespace MotionFactory {
class VisibilityMotionController;
}

/// Shows one bubble of text beside a rectangle, within the screen, until the next press anywhere.
class InfoBubbleHandler {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// The bubble appears on that side of `rect` a frame later. Asking for the rectangle that it already points at
    /// hides it.
    static void Show(const Ref<Engine::Rect>& rect, Side side, std::string_view info, std::string_view title = {});
    static void Hide();
};

struct RectBySide {
    ENGINE_RECORD(RectBySide);

    Side side = Side::Left;
    Ref<Engine::Rect> rt;
};

/// The bubble of `InfoBubbleHandler`. Its pivot is its centre, and that of each arrow is the arrow's tip.
class InfoBubble final : public Component {
    ENGINE_TYPE(InfoBubble, Component);

public:
    const Ref<Engine::Rect>& MainRT() const { return mainRT; }

    /// An empty title hides the title's row.
    void SetInfo(std::string_view info, std::string_view title);
    /// Leaves only the arrow on the opposite side active, and gives it; none when there is no such arrow.
    Ref<Engine::Rect> GetArrow(Side pointingSide);
    void RefreshLayoutGroup();

    void Show(bool instant);
    void Hide(bool instant);

private:
    Ref<MotionFactory::VisibilityMotionController> motionController;
    Ref<Engine::Label> titleTXT;
    Ref<Engine::Label> infoTXT;
    Ref<Engine::Rect> mainRT;
    std::vector<RectBySide> arrows;
    Ref<Engine::Rect> layoutGroupRT;
};

class InfoBubbleSettings final : public SettingsModule {
    ENGINE_TYPE(InfoBubbleSettings, SettingsModule);

public:
    int Priority() const override { return 14; }
    std::string_view Name() const override { return "UI/Info Bubble"; }
    std::string_view Description() const override { return "Display info bubbles adaptively"; }

    bool Enabled = false;
    Ref<Engine::Canvas> BubblesCanvas;
    /// Only the first is ever shown.
    std::vector<Ref<InfoBubble>> Bubbles;
    // What a bubble keeps from the edges of the screen, in pixels.
    float paddingLeft = 20;
    float paddingRight = 20;
    float paddingTop = 20;
    float paddingBottom = 20;
};

}
