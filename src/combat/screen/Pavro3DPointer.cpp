/*
 * Casts the pointer into the scene every frame and turns what it meets into hover, click and drag
 * calls on receivers. Initialize stores the settings in a global State, creates a lasting object
 * for the component and fetches the main camera after each scene load. FrameUpdate refreshes the
 * hovered receiver first, then handles a press, and then either a release or the start of a drag.
 * The hover, camera and layer override live in State, where the static functions reach them too,
 * while the press and drag belong to the component.
 */
#include "combat/screen/Pavro3DPointer.h"

#include "core/influences/InfluenceReceiver.h"
#include "core/settings/PavroSettings.h"
#include "core/utilities/KHelper.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scenes.h"

namespace PavroKit {

using Engine::Input;

namespace {

struct LayerMaskOverrideData {
    int priority = 0;
    LayerMask layerMask;
};

struct State {
    /// None while there is no pointer.
    Ref<Pavro3DPointerSettings> settings;
    Ref<Engine::Camera> cam;
    Ref<IPavro3DPointerReceiver> curHoveredObjectReceiver;

    // Empty means that the settings' layers apply, so an override with no layers in it still
    // counts as one.
    std::optional<LayerMask> overridingLayers;
    // The callbacks capture this State's address, so it must stay where it was constructed.
    InfluenceReceiver<LayerMaskOverrideData> layerMaskOverrideReceiver{
        [](const auto& added, const auto& active) { return added.priority <= active.priority; },
        [this](const LayerMaskOverrideData& active) { overridingLayers = active.layerMask; }, nullptr,
        [this] { overridingLayers.reset(); }};
};

State& Service() {
    return Engine::Global<State>();
}

struct PointerHit {
    Ref<IPavro3DPointerReceiver> receiver;
    Vec3 point{0};
};

PointerHit FindWhatIsPointedAt(const State& state) {
    PointerHit found;
    if (KHelper::IsPointerOverSceneObject())
        return found;

    const Vec2 pointer = Input::PointerPosition();
    // value_or evaluates its argument even when an override exists, so the settings must be set
    // before this runs.
    const LayerMask layers = state.overridingLayers.value_or(state.settings->detectableLayers);
    const float unlimited = std::numeric_limits<float>::infinity();
    if (const auto hit = Engine::Physics::Raycast(state.cam->ScreenPointToRay(pointer), unlimited, layers))
        found = {hit->collider->GetComponent<IPavro3DPointerReceiver>(), hit->point};

    // A 2D receiver takes precedence over a 3D one, but a 2D collider without a receiver leaves
    // the 3D result alone. The point is still that of the 3D ray, or zero if it hit nothing.
    if (state.settings->allow2DColliders)
        if (const auto flat = Engine::Physics2D::OverlapPoint(state.cam->ScreenToWorldPoint({pointer, 0}), layers))
            if (const auto receiver = flat->GetComponent<IPavro3DPointerReceiver>())
                found.receiver = receiver;
    return found;
}

}

ENGINE_DESCRIBE(Pavro3DPointerSettings) {
    ENGINE_FIELD(enabled);
    ENGINE_FIELD(dragThreshold);
    ENGINE_FIELD(detectableLayers);
    ENGINE_FIELD(allow2DColliders);
}

ENGINE_DESCRIBE(Pavro3DPointer) {}

void Pavro3DPointer::Initialize() {
    const auto settings = PavroSettings::GetSettings<Pavro3DPointerSettings>();
    if (!settings || !settings->enabled)
        return;

    Service().settings = settings;
    const Ref<SceneObject> holder = SceneObject::Create("Pavro3DPointer");
    holder->AddComponent<Pavro3DPointer>();
    holder->KeepAcrossScenes();
    Engine::Scenes::OnLoaded().Add([] { Service().cam = Engine::Camera::Main(); });
}

Ref<SceneObject> Pavro3DPointer::CurrentHoveredObject() {
    const auto component = Service().curHoveredObjectReceiver.As<Component>();
    return component ? component->Owner() : nullptr;
}

void Pavro3DPointer::AddLayerMaskOverride(std::string_view overrideId, LayerMask layerMask, int priority) {
    if (Service().settings)
        Service().layerMaskOverrideReceiver.AddInfluence(overrideId, {priority, layerMask});
}

void Pavro3DPointer::RemoveLayerMaskOverride(std::string_view overrideId) {
    Service().layerMaskOverrideReceiver.RemoveInfluence(overrideId);
}

void Pavro3DPointer::FrameUpdate() {
    if (!Service().cam)
        return;

    Hover();
    if (Input::WasPointerPressed())
        Press();
    if (Input::WasPointerReleased())
        Release();
    else
        StartDragWhenFarEnough();
}

void Pavro3DPointer::Hover() {
    Receiver& hovered = Service().curHoveredObjectReceiver;
    const PointerHit hit = FindWhatIsPointedAt(Service());
    if (hit.receiver != hovered) {
        if (hovered)
            hovered->OnPointerExit();
        if (hit.receiver)
            hit.receiver->OnPointerEnter();
        // Assigned only after both calls, so CurrentHoveredObject still gives the old object
        // inside OnPointerExit and OnPointerEnter.
        hovered = hit.receiver;
    }
    if (hovered)
        hovered->OnPointerStay(hit.point);
}

void Pavro3DPointer::Press() {
    const Receiver hovered = Service().curHoveredObjectReceiver;
    if (!hovered)
        return;
    pointerDownReceiver = hovered;
    clickedObjectIsDraggable = hovered->IsDraggable();
    pointerDownPosition = Input::PointerPosition();
    hovered->OnPointerDown();
}

void Pavro3DPointer::Release() {
    const Receiver hovered = Service().curHoveredObjectReceiver;
    const Receiver pressed = std::exchange(pointerDownReceiver, nullptr);
    const bool wasDragging = std::exchange(isDragging, false);

    // A drag has already had its click canceled when it began, so here it only ends.
    if (pressed && wasDragging)
        pressed->OnDragEnded();
    else if (pressed && pressed == hovered)
        pressed->OnPointerUp();
    else if (pressed)
        pressed->OnPointerClickCanceled();

    // Dragging from A and letting go over B gives A OnDragEnded and B this call.
    if (hovered && hovered != pressed)
        hovered->OnPointerUpWithNoDown();
}

void Pavro3DPointer::StartDragWhenFarEnough() {
    if (!pointerDownReceiver || !clickedObjectIsDraggable || isDragging)
        return;
    // Both axes are divided by the width: on a screen 1920 pixels wide a threshold of 0.01 is
    // passed at just over 19.2 pixels in any direction.
    const float moved = Math::Distance(pointerDownPosition, Input::PointerPosition()) / Engine::Screen::Size().x;
    if (moved <= Service().settings->dragThreshold)
        return;

    isDragging = true;
    pointerDownReceiver->OnPointerClickCanceled();
    pointerDownReceiver->OnDragStarted();
}

}
