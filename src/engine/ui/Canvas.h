#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Camera;
class Graphic;

/// Draws the graphics below it, parents first. The topmost canvas of a tree decides where: an overlay covers the screen
/// and its world units are screen pixels. A nested one can hide its part of the tree or give it an order of its own.
class Canvas final : public RectComponent, public Drawable {
    ENGINE_TYPE(Canvas, RectComponent);

public:
    enum class Space { Overlay, World };

    /// The topmost canvas on the object or above it, or none.
    static Ref<Canvas> RootOf(const SceneObject& object);
    /// The frontmost graphic that takes touches at a screen point, or none.
    static Ref<Graphic> GraphicAt(Vec2 screenPoint);
    /// Whether one graphic that takes touches lies over every pixel of the screen, as the shade of a popup or the
    /// touch blocker does, so that no press can reach the world behind the overlays.
    static bool CoversScreen();
    /// Fits every overlay to the screen, as each frame does.
    static void FitOverlays();

    bool IsRoot() const { return RootOf(*Owner()) == this; }
    bool IsOverlay() const { return Root().space == Space::Overlay; }
    void SetSpace(Space newSpace);

    /// Higher orders lie in front. That of a nested canvas counts only while it overrides the sorting.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    bool OverridesSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool overrides) { overrideSorting = overrides; }

    /// Screen pixels to a unit of an overlay; 1 in the world.
    float ScaleFactor() const;
    /// The screen's size for an overlay, else the root's.
    Vec2 PixelSize() const;

    /// The camera that the pointer reaches a world canvas through: the main one, unless another is set.
    Ref<Camera> EventCamera() const;
    void SetEventCamera(const Ref<Camera>& newCamera) { camera = newCamera; }
    std::optional<Ray> RayThrough(Vec2 screenPoint) const;
    Vec2 WorldToScreen(Vec3 point) const;

    /// Makes a root overlay cover the screen at its scaler's factor.
    void FitToScreen();

    void DrawInWorld(DrawList& list, const View& view) override;
    void DrawOnScreen(DrawList& list) override;

protected:
    void OnAssembled() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    const Canvas& Root() const;
    void Draw(DrawList& list, float distance);

    Space space = Space::Overlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Ref<Camera> camera;

    RosterPlace rosterPlace;
};

/// Scales the root overlay on its object, so that one layout serves every screen.
class CanvasScaler final : public Component {
    ENGINE_TYPE(CanvasScaler, Component);

public:
    enum class Mode {
        /// The canvas is at least as large as the reference resolution.
        Expand,
        /// The canvas is at most as large.
        Shrink,
        /// It has the reference's width (`match` 0), its height (1), or something in between.
        Match,
        /// A unit is `scaleFactor` pixels.
        Constant,
    };

    static constexpr float DefaultPixelsPerUnit = 100;

    float Factor() const;
    void SetMode(Mode newMode);
    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);

    /// Sprites with that many pixels per unit are shown at one pixel to a canvas unit.
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixels) { referencePixelsPerUnit = pixels; }

protected:
    void OnAssembled() override { Refit(); }

private:
    void Refit() const;

    Mode mode = Mode::Expand;
    Vec2 referenceResolution{1080, 1920};
    float match = 0;
    float scaleFactor = 1;
    float referencePixelsPerUnit = DefaultPixelsPerUnit;
};

/// While enabled, lets the pointer hit the graphics of the canvas on its object. A nested canvas needs its own.
class Raycaster final : public Component {
    ENGINE_TYPE(Raycaster, Component);
};

/// Fades, locks or lets the pointer through everything on and below its object.
class CanvasGroup final : public Component {
    ENGINE_TYPE(CanvasGroup, Component);

public:
    /// False when a group on the object or above it is not interactable.
    static bool AllowInteraction(const SceneObject& object);

    float Alpha() const { return alpha; }
    void SetAlpha(float newAlpha) { alpha = Math::Clamp01(newAlpha); }
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool allowed);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts = blocks; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void RefreshControls() const;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// On an overlay, cuts off what the objects below it show, and where they can be hit, at the edges of its rectangle.
class RectMask : public RectComponent {
    ENGINE_TYPE(RectMask, RectComponent);

public:
    /// Left, bottom, right and top; positive values move the edges inwards.
    Vec4 Padding() const { return {padding.Min(), padding.Max()}; }
    void SetPadding(Vec4 sides) { padding = {sides.x, sides.y, sides.z, sides.w}; }

    /// What stays visible, in screen pixels.
    Area Opening() const;

private:
    Insets padding;
};

}
