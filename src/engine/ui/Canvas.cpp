/*
 * Walks the object trees below the root canvases to draw their graphics, to find the one under a
 * screen point, and to tell whether one covers the screen. All three share one recursive walk,
 * which hands down the order, alpha, clip and hit settings of the canvases, groups and masks above
 * a graphic. Enabled canvases stand in a shared roster; nested ones are passed over there, because
 * the walk from their root reaches them. Overlay roots are also fitted to the screen, at the
 * factor of the scaler on their object.
 */
#include "engine/ui/Canvas.h"

#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/loop/Global.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {

namespace {

/// How far in front of an overlay the pointer's ray starts: before anything that is turned out of the screen.
constexpr float overlayRayDistance = 10000;

/// What a graphic inherits from the canvases, groups and masks above it.
struct Surroundings {
    // Set by the root and left alone by nested canvases.
    bool overlay = true;
    int sortingOrder = 0;
    float alpha = 1;
    bool hasRaycaster = false;
    bool blocksRaycasts = true;
    // In screen pixels. No value means uncut; an empty area means that nothing is left to show.
    std::optional<Area> clip;
};

bool HasRaycaster(const SceneObject& object) {
    const Ref<Raycaster> raycaster = object.GetComponent<Raycaster>();
    return raycaster && raycaster->IsEnabled();
}

/// Calls `visit(graphic, surroundings)` for the enabled graphics of a tree, parents first. It leaves out branches whose
/// surroundings do not pass `matters`.
void ForEachGraphic(const SceneObject& object, Surroundings here, const auto& matters, const auto& visit) {
    // All components are read before any graphic is visited, so a group also affects a graphic
    // that stands before it on the same object.
    const RectMask* mask = nullptr;
    for (const Ref<Component>& reference : object.Components()) {
        Component* component = reference.Get();
        if (const Canvas* canvas = Cast<Canvas>(component)) {
            if (!canvas->IsEnabled())
                return;
            here.hasRaycaster = HasRaycaster(object);
            if (canvas->OverridesSorting()) {
                here.sortingOrder = canvas->SortingOrder();
                // Frees this branch from the masks above the canvas. One on the canvas's own
                // object still applies further down.
                here.clip.reset();
            }
        } else if (const CanvasGroup* group = Cast<CanvasGroup>(component); group && group->IsEnabled()) {
            // Alphas multiply: a group at 0.5 inside another at 0.5 shows at 0.25.
            here.alpha *= group->Alpha();
            here.blocksRaycasts &= group->BlocksRaycasts();
        } else if (const RectMask* own = Cast<RectMask>(component); own && own->IsEnabled()) {
            mask = own;
        }
    }
    // A whole branch can be dropped here because nothing below can undo it: an alpha of 0 stays 0,
    // and `blocksRaycasts` never turns true again.
    if (!matters(here))
        return;

    for (const Ref<Component>& component : object.Components())
        if (Graphic* graphic = Cast<Graphic>(component.Get()); graphic && graphic->IsActiveAndEnabled())
            visit(*graphic, here);
    // Comes after the visits, so a mask cuts the objects below it but not a graphic on its own
    // object.
    if (mask && here.overlay)
        here.clip = here.clip ? here.clip->Intersection(mask->Opening()) : mask->Opening();
    for (const Ref<SceneObject>& child : object.Children())
        if (child->IsActiveSelf())
            ForEachGraphic(*child, here, matters, visit);
}

}

ENGINE_DESCRIBE(Canvas) {
    ENGINE_FIELD(space);
    ENGINE_FIELD(sortingOrder);
    ENGINE_FIELD(overrideSorting);
    ENGINE_FIELD(camera);
}

// Asks the parents first, so the topmost canvas wins over any nearer one. Whether a canvas is
// enabled plays no part.
Ref<Canvas> Canvas::RootOf(const SceneObject& object) {
    const Ref<Canvas> above = object.Parent() ? RootOf(*object.Parent()) : nullptr;
    return above ? above : object.GetComponent<Canvas>();
}

const Canvas& Canvas::Root() const {
    const Ref<Canvas> root = RootOf(*Owner());
    return root ? *root : *this;
}

// Ranks are compared from left to right: overlay before world, then sorting order, then nearness.
// An overlay of order 0 thus beats a world canvas of order 50. On equal ranks the later graphic
// replaces the earlier, which within one canvas is the one drawn on top.
Ref<Graphic> Canvas::GraphicAt(Vec2 screenPoint) {
    Graphic* front = nullptr;
    std::tuple<bool, int, float> frontRank;

    Global<Roster<Canvas>>().ForEach([&](const Canvas& canvas) {
        const bool overlay = canvas.space == Space::Overlay;
        // A world canvas without an enabled raycaster is skipped with all that is nested in it. An
        // overlay is walked regardless, as a nested canvas may have its own.
        if ((!overlay && !HasRaycaster(*canvas.Owner())) || !canvas.IsRoot())
            return;
        const auto ray = canvas.RayThrough(screenPoint);
        if (!ray)
            return;
        // Negated so that greater means nearer: a canvas 5 units away gets -5 and beats one at -8.
        const float nearness = overlay ? 0 : -Math::Distance(ray->origin, canvas.Owner()->Position());

        const auto test = [&](Graphic& graphic, const Surroundings& here) {
            const std::tuple rank(overlay, here.sortingOrder, nearness);
            if (!here.hasRaycaster || !graphic.IsRaycastTarget() || (front && rank < frontRank) ||
                (here.clip && !here.clip->Contains(screenPoint)))
                return;
            const Rect& rect = *graphic.GetRect();
            if (const auto point = rect.Intersect(*ray); point && rect.LocalArea().Contains(*point)) {
                front = &graphic;
                frontRank = rank;
            }
        };
        ForEachGraphic(
            *canvas.Owner(), {overlay, canvas.sortingOrder},
            [](const Surroundings& here) { return here.blocksRaycasts; }, test);
    });
    return front;
}

bool Canvas::CoversScreen() {
    const Vec2 size = Screen::Size();
    // A rectangle covers the screen when it holds the middles of its corner pixels, however it is turned.
    const std::array<Vec2, 4> corners{Vec2(0.5f), Vec2(size.x - 0.5f, 0.5f), size - 0.5f, Vec2(0.5f, size.y - 0.5f)};
    bool covered = false;

    Global<Roster<Canvas>>().ForEach([&](const Canvas& canvas) {
        // Once one graphic covers the screen, the remaining canvases and branches are skipped.
        if (covered || canvas.space != Space::Overlay || !canvas.IsRoot())
            return;
        const auto test = [&](Graphic& graphic, const Surroundings& here) {
            // Without the test of `covered`, a later, smaller graphic would overwrite the result
            // with false.
            if (covered || !here.hasRaycaster || !graphic.IsRaycastTarget())
                return;
            const Rect& rect = *graphic.GetRect();
            // One graphic must hold all four corners; two that cover half the screen each do not
            // count. On a 1080 by 1920 screen the corners run from (0.5, 0.5) to (1079.5, 1919.5).
            covered = std::ranges::all_of(corners, [&](Vec2 corner) {
                const auto point = rect.Intersect(Ray({corner, -overlayRayDistance}, Math::Forward));
                return point && rect.LocalArea().Contains(*point) && (!here.clip || here.clip->Contains(corner));
            });
        };
        ForEachGraphic(
            *canvas.Owner(), {true, canvas.sortingOrder},
            [&](const Surroundings& here) { return !covered && here.blocksRaycasts; }, test);
    });
    return covered;
}

void Canvas::FitOverlays() {
    Global<Roster<Canvas>>().ForEach([](Canvas& canvas) { canvas.FitToScreen(); });
}

void Canvas::SetSpace(Space newSpace) {
    space = newSpace;
    // Has no effect after a change to `World`: the canvas keeps the size and place it had as an
    // overlay.
    FitToScreen();
}

// Only the scaler on the root's object counts, so nested canvases get the same factor as their
// root.
float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    const Ref<CanvasScaler> scaler = root.GetComponent<CanvasScaler>();
    return root.space == Space::Overlay && scaler && scaler->IsEnabled() ? scaler->Factor() : 1;
}

Vec2 Canvas::PixelSize() const {
    return IsOverlay() ? Screen::Size() : Root().GetRect()->Size();
}

// A camera set on a nested canvas is not used; the root's decides.
Ref<Camera> Canvas::EventCamera() const {
    const Ref<Camera>& chosen = Root().camera;
    return chosen ? chosen : Camera::Main();
}

std::optional<Ray> Canvas::RayThrough(Vec2 screenPoint) const {
    // World units of an overlay are pixels, so the point (200, 300) gives a ray from (200, 300,
    // -10000) straight into the screen.
    if (IsOverlay())
        return Ray({screenPoint, -overlayRayDistance}, Math::Forward);
    const Ref<Camera> eye = EventCamera();
    return eye ? std::optional(eye->ScreenPointToRay(screenPoint)) : std::nullopt;
}

Vec2 Canvas::WorldToScreen(Vec3 point) const {
    const Ref<Camera> eye = IsOverlay() ? nullptr : EventCamera();
    return eye ? eye->WorldToScreenPoint(point) : point;
}

// Runs every frame, so each setter is called only when its value differs. With a factor of 2 on a
// 1440 by 2560 screen, the rectangle becomes 720 by 1280 units, which the scale brings back to the
// full screen.
void Canvas::FitToScreen() {
    if (space != Space::Overlay || !IsRoot())
        return;
    const float factor = ScaleFactor();
    Rect& rect = *GetRect();
    // The object is placed at the middle of the screen below, which centers the rectangle only
    // while its pivot is its middle.
    if (rect.Pivot() != Vec2(0.5f))
        rect.SetPivot(Vec2(0.5f));
    if (rect.Size() != Screen::Size() / factor)
        rect.SetSize(Screen::Size() / factor);

    // An overlay may hang under an object of the world, and must not follow it.
    SceneObject& object = *Owner();
    // Dividing by the parent's scale cancels it: a factor of 2 below a parent scaled by 4 gives a
    // local scale of 0.5, and 2 in the world.
    const Vec3 scale = factor / (object.Parent() ? object.Parent()->WorldScale() : Math::One);
    if (object.LocalScale() != scale)
        object.SetLocalScale(scale);
    const Vec3 center(Screen::Size() * 0.5f, 0);
    if (object.Position() != center || object.Rotation() != Math::Identity)
        object.SetPositionAndRotation(center, Math::Identity);
}

void Canvas::DrawInWorld(DrawList& list, const View& view) {
    // One distance, measured to the canvas's own position, serves all its graphics.
    if (space == Space::World && view.Shows(Owner()->Layer()) && IsRoot())
        Draw(list, view.DistanceTo(Owner()->Position()));
}

void Canvas::DrawOnScreen(DrawList& list) {
    if (space == Space::Overlay && IsRoot())
        Draw(list, 0);
}

void Canvas::Draw(DrawList& list, float distance) {
    const auto draw = [&](Graphic& graphic, const Surroundings& here) {
        Color tint = graphic.Tint();
        tint.a *= here.alpha;
        if (tint.a * graphic.Alpha() <= 0 || (here.clip && here.clip->IsEmpty()))
            return;
        Mat4 placement = graphic.Owner()->WorldMatrix();
        // Clears the depth row of the matrix, so that every point of an overlay lands at z = 0,
        // even on an object that is turned or moved in depth.
        if (here.overlay)
            for (int column = 0; column < 4; ++column)
                placement[column].z = 0;
        Painter painter{list, placement, tint, {}};
        if (const Material* material = graphic.Material().Get()) {
            painter.tint = tint * material->Color();
            painter.style.blend = material->Style().blend;
        }
        if (here.clip)
            painter.style.clip = ClipArea{here.clip->Min(), here.clip->Max()};
        // Begun anew for each graphic, because a nested canvas may change the order in the middle
        // of the walk.
        list.BeginGroup(here.sortingOrder, distance);
        graphic.Draw(painter);
    };
    ForEachGraphic(
        *Owner(), {space == Space::Overlay, sortingOrder}, [](const Surroundings& here) { return here.alpha > 0; },
        draw);
}

void Canvas::OnAssembled() {
    Base::OnAssembled();
    FitToScreen();
}

void Canvas::OnEnabled() {
    // While disabled, the canvas is out of the roster and `FitOverlays` misses it, so the screen
    // may have changed since.
    FitToScreen();
    Global<Roster<Canvas>>().Add(*this, rosterPlace);
    SetDrawn(true);
}

void Canvas::OnDisabled() {
    rosterPlace.Leave();
    SetDrawn(false);
}

ENGINE_DESCRIBE(CanvasScaler) {
    ENGINE_FIELD(mode);
    ENGINE_FIELD(referenceResolution);
    ENGINE_FIELD(match);
    ENGINE_FIELD(scaleFactor);
    ENGINE_FIELD(referencePixelsPerUnit);
}

// On a 1440 by 1920 screen with a 1080 by 1920 reference, the ratios are 1.33 and 1. `Expand`
// takes 1, for a canvas of 1440 by 1920 units; `Shrink` takes 1.33, for 1080 by 1440. `Match` at
// 0.5 gives about 1.15, the geometric mean.
float CanvasScaler::Factor() const {
    // Keeps a reference size of 0 from dividing by zero.
    const Vec2 ratio = Screen::Size() / glm::max(referenceResolution, Vec2(1));
    switch (mode) {
    case Mode::Expand: return std::min(ratio.x, ratio.y);
    case Mode::Shrink: return std::max(ratio.x, ratio.y);
    case Mode::Match: return std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
    // `FitToScreen` divides by the result, so a factor of 0 or less counts as 1.
    default: return scaleFactor > 0 ? scaleFactor : 1;
    }
}

void CanvasScaler::SetMode(Mode newMode) {
    mode = newMode;
    Refit();
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    referenceResolution = resolution;
    Refit();
}

void CanvasScaler::Refit() const {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>())
        canvas->FitToScreen();
}

ENGINE_DESCRIBE(Raycaster) {}

ENGINE_DESCRIBE(CanvasGroup) {
    ENGINE_FIELD(alpha);
    ENGINE_FIELD(interactable);
    ENGINE_FIELD(blocksRaycasts);
    ENGINE_METHOD(SetAlpha);
    ENGINE_METHOD(SetInteractable);
    ENGINE_METHOD(SetBlocksRaycasts);
}

// One locked group anywhere above is enough; an interactable group nearer to the object cannot
// unlock it.
bool CanvasGroup::AllowInteraction(const SceneObject& object) {
    const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable)
        return false;
    return !object.Parent() || AllowInteraction(*object.Parent());
}

void CanvasGroup::SetInteractable(bool allowed) {
    // Refreshing visits every control below, so it is left out when nothing changes.
    if (std::exchange(interactable, allowed) != allowed)
        RefreshControls();
}

void CanvasGroup::OnEnabled() {
    // An interactable group locks nothing, so enabling it changes no control.
    if (!interactable)
        RefreshControls();
}

void CanvasGroup::OnDisabled() {
    if (!interactable)
        RefreshControls();
}

void CanvasGroup::RefreshControls() const {
    for (const Ref<Selectable>& control : Owner()->GetComponentsInChildren<Selectable>())
        control->RefreshState();
}

ENGINE_DESCRIBE(RectMask) {
    ENGINE_FIELD(padding);
}

Area RectMask::Opening() const {
    const Area area = GetRect()->LocalArea();
    // The padding is applied in local units and so grows with the canvas's scale.
    const Vec2 min = area.Min() + padding.Min();
    // Padding wider than the rectangle leaves an empty area, not an inverted one: from 0 to 100
    // with 70 left and 50 right, both edges end at 70.
    const Vec2 max = glm::max(min, area.Max() - padding.Max());
    const Vec2 a = Owner()->TransformPoint({min, 0}), b = Owner()->TransformPoint({max, 0});
    // A negative scale swaps the corners, so they are put in order again.
    return Area::FromMinMax(glm::min(a, b), glm::max(a, b));
}

}
