#include "presentation/layout/SafeAreas.h"

#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"

namespace PavroKit {

using Engine::Area;
using Engine::Screen;

namespace {

struct State {
    Ref<SafeAreaSettings> settings;
    // Kept as fractions of the screen, since a window can change its size.
    Vec2 leftAndBottomMargins{0};
    Vec2 rightAndTopMargins{0};
    Event<> onAreaUpdated;
};

void AnchorTo(const Area& area, std::span<const Ref<Engine::Rect>> rects, const Component& owner) {
    const auto canvas = owner.GetComponent<Engine::Canvas>();
    if (!canvas)
        return Engine::Log::Error("A safe area needs a canvas on its object.", &owner);

    for (const auto& rect : rects)
        if (rect)
            rect->SetAnchors(area.Min() / canvas->PixelSize(), area.Max() / canvas->PixelSize());
}

}

ENGINE_DESCRIBE(SafeAreaSettings) {
    ENGINE_FIELD(TopMargin);
    ENGINE_FIELD(BotMargin);
    ENGINE_FIELD(LeftMargin);
    ENGINE_FIELD(RightMargin);
}

void PavroSafeAreas::Initialize() {
    Engine::Global<State>().settings = PavroSettings::GetSettings<SafeAreaSettings>();
    UpdateAreaUsingDefaultMargins();
}

Area PavroSafeAreas::SafeArea() {
    const State& state = Engine::Global<State>();
    const Area device = Screen::SafeArea();
    return Area::FromMinMax(device.Min() + state.leftAndBottomMargins * Screen::Size(),
                            device.Max() - state.rightAndTopMargins * Screen::Size());
}

Event<>& PavroSafeAreas::OnAreaUpdated() {
    return Engine::Global<State>().onAreaUpdated;
}

void PavroSafeAreas::UpdateArea(float top, float bot, float left, float right) {
    State& state = Engine::Global<State>();
    state.leftAndBottomMargins = {left, bot};
    state.rightAndTopMargins = {right, top};
    state.onAreaUpdated.Raise();
}

void PavroSafeAreas::UpdateAreaUsingDefaultMargins() {
    if (const auto& settings = Engine::Global<State>().settings)
        UpdateArea(settings->TopMargin, settings->BotMargin, settings->LeftMargin, settings->RightMargin);
    else
        UpdateArea(0, 0, 0, 0);
}

ENGINE_DESCRIBE(SafeAreasGroup) {
    ENGINE_FIELD(safeAreaTransforms);
    ENGINE_FIELD(OnUpdated);
    ENGINE_METHOD(UpdateArea);
}

void SafeAreasGroup::OnCreated() {
    UpdateArea(true);
    PavroSafeAreas::OnAreaUpdated().Add(this, [this] { UpdateArea(false); });
}

void SafeAreasGroup::UpdateArea(bool trivial) {
    AnchorTo(PavroSafeAreas::SafeArea(), safeAreaTransforms, *this);
    if (!trivial)
        OnUpdated.Raise();
}

namespace KUtilities {

ENGINE_DESCRIBE(SafeAreaManager) {
    ENGINE_FIELD(safeAreaTransforms);
}

void SafeAreaManager::OnStarted() {
    AnchorTo(Screen::SafeArea(), safeAreaTransforms, *this);
}

}

}
