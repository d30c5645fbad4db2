/*
 * Places one reusable text bubble and its arrow next to a target rectangle. Show fills the bubble
 * and starts Present, which waits a frame for the layout, lets Place compute the position, and
 * only then makes the bubble visible. The global state remembers the visible bubble and its
 * target, so that a second request for the same target hides it. HideOnNextPress ends the display
 * at the next pointer press.
 */
#include "presentation/services/InfoBubble.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit {

using Engine::Rect;

namespace {

constexpr std::string_view tag = "Info Bubble Handler";

struct State {
    Ref<Engine::Canvas> bubblesCanvas;
    /// Empty while the service is disabled.
    std::vector<Ref<InfoBubble>> bubbles;
    Ref<InfoBubble> visibleBubble;
    Ref<Rect> visibleBubbleRect;
    Engine::Insets padding;
};

// Clears the target and the bubble together, before hiding, so the state names no bubble while one
// animates out. Does nothing more when none is visible.
void HideVisible(bool instant) {
    auto& state = Engine::Global<State>();
    state.visibleBubbleRect = nullptr;
    if (const auto bubble = std::exchange(state.visibleBubble, nullptr))
        bubble->Hide(instant);
}

// Works on two axes: "along" leads away from the target, and "across" follows its edge. Take a
// body of 200 by 100, an arrow 20 long, a scale of 1, an outward direction of (1, 0) and an edge
// centre at (500, 30). The reach is 100 + 20 = 120, so the body's centre goes to (620, 30). With a
// padding of 20, y is raised to 20 + 50 = 70, while the arrow's tip stays at (500, 30).
void Place(const Rect& body, const Ref<Rect>& arrow, const Rect& target, Side side) {
    const auto& state = Engine::Global<State>();
    // Sizes are in canvas units but positions in screen pixels, so each size is multiplied by
    // this. Only x is read, which expects a uniform scale.
    const float scale = state.bubblesCanvas->Owner()->WorldScale().x;
    const Vec2 outwards = PavroUIUtilities::Outwards(side);
    const int along = outwards.x != 0 ? 0 : 1;
    const int across = 1 - along;

    const Vec2 size = body.Size() * scale;
    const Vec2 half = size / 2.f;
    const Vec2 reach = outwards * (half[along] + (arrow ? arrow->Size()[along] * scale : 0));
    Vec2 tip = PavroUIUtilities::EdgeCenter(target, side);
    // Zero for a centred pivot, as 0.5 - 0.5 leaves nothing.
    tip[along] += size[along] * (body.Pivot()[along] - 0.5f);

    // The body slides to stay on the screen, while the arrow goes on pointing at the target.
    Vec2 position = tip + reach;
    const Vec2 lowest = state.padding.Min() + half;
    const Vec2 highest = Engine::Screen::Size() - state.padding.Max() - half;
    // Only the across axis is clamped. Clamping the other one could push the body over its target.
    position[across] = Math::Clamp(position[across], lowest[across], highest[across]);

    // The body moves first, because an arrow beneath it in the hierarchy would be carried along by
    // a later move.
    body.Owner()->SetPosition(Vec3(position, 0));
    if (!arrow)
        return;

    // The arrow's place is meant for the shown bubble, and a hidden one may be scaled down to nothing.
    const Vec3 hiddenScale = body.Owner()->LocalScale();
    body.Owner()->SetLocalScale(Math::One);
    arrow->Owner()->SetPosition(Vec3(tip, 0));
    body.Owner()->SetLocalScale(hiddenScale);
}

Task HideOnNextPress() {
    // Waits a frame before the first test, so a press in the frame that shows the bubble does not
    // hide it at once.
    do {
        co_await Engine::NextFrame();
    } while (!Engine::Input::WasPointerPressed());
    InfoBubbleHandler::Hide();
}

Routine Present(Ref<InfoBubble> bubble, Ref<Rect> arrow, Ref<Rect> target, Side side) {
    // The layout takes the new texts first.
    co_await Engine::NextFrame();
    // The target may have vanished during the wait. The bubble is then never shown or recorded as
    // visible.
    if (!target)
        co_return;

    // Place measures the body, so its size has to fit the new texts by now.
    bubble->RefreshLayoutGroup();
    Place(*bubble->MainRT(), arrow, *target, side);
    bubble->Show(false);

    auto& state = Engine::Global<State>();
    // Recorded only once the bubble is really shown. Until then the state names no visible bubble.
    state.visibleBubble = bubble;
    state.visibleBubbleRect = target;
    HideOnNextPress();
}

}

void InfoBubbleHandler::Initialize() {
    const auto settings = PavroSettings::GetSettings<InfoBubbleSettings>();
    if (!settings || !settings->Enabled)
        return;
    // Show uses the first bubble without a null test, so that entry is required, while later empty
    // ones are merely skipped.
    if (!settings->BubblesCanvas || settings->Bubbles.empty() || !settings->Bubbles.front())
        return PavroDebugger::Log(tag, "The settings need a canvas and a bubble.", LogType::Error, settings.Get());

    auto& state = Engine::Global<State>();
    state.bubblesCanvas = Engine::Clone(settings->BubblesCanvas);
    state.bubblesCanvas->Owner()->KeepAcrossScenes();
    for (const auto& original : settings->Bubbles) {
        if (!original)
            continue;
        const auto bubble = Engine::Clone(original, state.bubblesCanvas->Owner());
        bubble->Owner()->SetActive(false);
        bubble->Hide(true);
        state.bubbles.push_back(bubble);
    }
    // The order is left, bottom, right, top, which differs from the order of the settings' fields.
    state.padding = {settings->paddingLeft, settings->paddingBottom, settings->paddingRight, settings->paddingTop};
}

void InfoBubbleHandler::Show(const Ref<Rect>& rect, Side side, std::string_view info, std::string_view title) {
    const auto& state = Engine::Global<State>();
    if (state.bubbles.empty())
        return PavroDebugger::Log(tag, "Info Bubble Handler is not enabled, enable it in Pavro Kit in order to use it.",
                                  LogType::Error);
    if (state.visibleBubble && state.visibleBubbleRect == rect)
        return Hide();
    // Instant, because the same bubble is about to be filled and placed again.
    HideVisible(true);

    const Ref<InfoBubble> bubble = state.bubbles.front();
    const Ref<Rect> arrow = bubble->GetArrow(side);
    bubble->SetInfo(info, title);
    // The object must be active for the layout to take in the texts during the frame that Present
    // waits.
    bubble->Owner()->SetActive(true);
    GeneralCoroutinePlayer::StartCoroutine(Present(bubble, arrow, rect, side));
}

void InfoBubbleHandler::Hide() {
    HideVisible(false);
}

ENGINE_DESCRIBE(RectBySide) {
    ENGINE_FIELD(side);
    ENGINE_FIELD(rt);
}

ENGINE_DESCRIBE(InfoBubble) {
    ENGINE_FIELD(motionController);
    ENGINE_FIELD(titleTXT);
    ENGINE_FIELD(infoTXT);
    ENGINE_FIELD(mainRT);
    ENGINE_FIELD(arrows);
    ENGINE_FIELD(layoutGroupRT);
}

// The title label is optional, but the info label is required.
void InfoBubble::SetInfo(std::string_view info, std::string_view title) {
    if (titleTXT) {
        titleTXT->Owner()->SetActive(!title.empty());
        titleTXT->SetText(title);
    }
    infoTXT->SetText(info);
}

Ref<Rect> InfoBubble::GetArrow(Side pointingSide) {
    Ref<Rect> found;
    for (const auto& [side, rt] : arrows) {
        if (!rt)
            continue;
        // A bubble to the right of its target needs the arrow on its own left side: the outward
        // directions (-1, 0) and (1, 0) are opposites.
        const bool facesTarget = PavroUIUtilities::Outwards(side) == -PavroUIUtilities::Outwards(pointingSide);
        rt->Owner()->SetActive(facesTarget);
        if (facesTarget)
            found = rt;
    }
    return found;
}

void InfoBubble::RefreshLayoutGroup() {
    if (layoutGroupRT)
        Engine::Layout::Rebuild(layoutGroupRT);
}

void InfoBubble::Show(bool instant) {
    motionController->Show(instant);
}

void InfoBubble::Hide(bool instant) {
    motionController->Hide(instant);
}

ENGINE_DESCRIBE(InfoBubbleSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(BubblesCanvas);
    ENGINE_FIELD(Bubbles);
    ENGINE_FIELD(paddingLeft);
    ENGINE_FIELD(paddingRight);
    ENGINE_FIELD(paddingTop);
    ENGINE_FIELD(paddingBottom);
}

}
