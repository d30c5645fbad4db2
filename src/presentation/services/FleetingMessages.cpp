/*
 * Shows each message on a pooled strip that animates by itself. Initialize builds a canvas, a
 * template strip and a resting point, either from one resource or from two assets, and hands the
 * strip to the pool. Show takes a strip, sets its text and starts Play, which moves and fades it
 * and then gives it back to the pool. The pool, the resting point and the rise distance are shared
 * through one global state.
 */
#include "presentation/services/FleetingMessages.h"

#include "core/easing/Easing.h"
#include "core/pools/DynamicPool.h"
#include "core/routines/CompactCouroutines.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "presentation/services/CloneInactive.h"

namespace PavroKit {

namespace {

constexpr float riseSeconds = 0.35f;
// Counted from the end of the rise. A message thus takes 0.35 + 1.5 + 0.75 = 2.6 seconds in all.
constexpr float staySeconds = 1.5f;
constexpr float fadeSeconds = 0.75f;

struct State {
    DynamicPool<FleetingMessage> fleetingMessagesPool;
    Ref<SceneObject> placementPoint;
    float animationDrop = 0;
};

// What both builders deliver, so that Initialize need not know where the parts came from.
struct Stage {
    Ref<SceneObject> canvas;
    Ref<FleetingMessage> strip;
    Ref<SceneObject> placementPoint;
};

std::optional<Stage> BuildFromResource() {
    const auto original = Engine::Resources::Load<SceneObject>("UI/FleetingMessages_Canvas");
    // The resource must have the strip as child 0 and the resting point as child 1. If it does
    // not, the service stays without a pool, and nothing is logged.
    if (!original || original->ChildCount() < 2 || !original->Child(0)->GetComponent<FleetingMessage>())
        return std::nullopt;

    // The strip inside the canvas is only the pool's template, so it must not come alive with the
    // clone.
    const auto canvas = CloneWithInactive(original, *original->Child(0));
    return Stage{canvas, canvas->Child(0)->GetComponent<FleetingMessage>(), canvas->Child(1)};
}

// The child order differs from the resource: here the strip is an asset of its own, and the
// resting point is child 0 of the canvas.
std::optional<Stage> BuildFromAssets(const FleetingMessagesSettings& settings) {
    const auto original = settings.canvas.Load();
    const auto strip = settings.strip.Load();
    if (!original || original->ChildCount() == 0 || !strip) {
        Engine::Log::Error("Fleeting messages need a strip, and a canvas with a placement point.", &settings);
        return std::nullopt;
    }

    const auto canvas = Engine::Clone(original);
    return Stage{canvas, Engine::Clone(strip, canvas), canvas->Child(0)};
}

Routine Play(Ref<FleetingMessage> strip) {
    auto& state = Engine::Global<State>();
    const Ref<SceneObject> object = strip->Owner();
    const Ref<Engine::CanvasGroup> group = strip->CanvasGroup();
    // Later siblings are drawn over earlier ones, which puts the newest message on top.
    object->SetAsLastSibling();

    // Read for each message, so a resting point that has moved counts from the next message on.
    const Vec3 rest = state.placementPoint->Position();
    // With a drop of 0.1 on a screen 1080 pixels high, the strip starts 108 pixels below its
    // resting point.
    const Vec3 start = rest + Math::Down * (state.animationDrop * Engine::Screen::Size().y);
    co_await CompactCouroutines::CompactCoroutine(0, riseSeconds, true, [=](float t) {
        const float risen = MotionFormulas::EaseOut(t, 2);
        object->SetPosition(Math::Lerp(start, rest, risen));
        group->SetAlpha(risen);
    });
    // The first argument is the delay before the fade, and this delay is the time that the message
    // stays readable.
    co_await CompactCouroutines::CompactCoroutine(staySeconds, fadeSeconds, true,
                                                  [=](float t) { group->SetAlpha(1 - MotionFormulas::EaseIn(t, 2)); });
    // Must come last: once released, the strip can be handed to another message, which would then
    // share it with this animation.
    state.fleetingMessagesPool.ReleaseUnit(strip);
}

}

void FleetingMessages::Initialize() {
    const auto settings = PavroSettings::GetSettings<FleetingMessagesSettings>();
    if (!settings)
        return;
    const auto stage = settings->loadFromResourcseObsolete ? BuildFromResource() : BuildFromAssets(*settings);
    if (!stage)
        return;

    // The pool's strips live under this canvas and have to outlast scene loads along with it.
    stage->canvas->KeepAcrossScenes();
    auto& state = Engine::Global<State>();
    state.placementPoint = stage->placementPoint;
    state.animationDrop = settings->animationDrop;
    state.fleetingMessagesPool.Construct({stage->strip}, stage->canvas);
    state.fleetingMessagesPool.Initialize();
}

void FleetingMessages::Show(std::string_view message) {
    // A message for which the pool gives no strip is dropped.
    if (const auto strip = Engine::Global<State>().fleetingMessagesPool.RequestUnit()) {
        strip->SetText(message);
        GeneralCoroutinePlayer::StartCoroutine(Play(strip));
    }
}

ENGINE_DESCRIBE(FleetingMessage) {
    ENGINE_FIELD(messageTXT);
    ENGINE_FIELD(canvasGroup);
}

void FleetingMessage::SetText(std::string_view message) {
    messageTXT->SetText(message);
}

ENGINE_DESCRIBE(FleetingMessagesSettings) {
    ENGINE_FIELD(loadFromResourcseObsolete);
    ENGINE_FIELD(canvas);
    ENGINE_FIELD(strip);
    ENGINE_FIELD(animationDrop);
}

}
