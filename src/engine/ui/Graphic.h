#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/ui/Layout.h"

namespace Engine {

class Material;

/// What a canvas hands a graphic to draw with.
struct Painter {
    DrawList& list;
    /// From the graphic's own space to the screen or the world.
    const Mat4& placement;
    /// The fade of the groups above it and the tint of a control; the graphic's own colour is not in it.
    Color tint;
    /// Holds the clip area; copy it and set the texture.
    DrawStyle style;

    DrawVertex Vertex(Vec2 local, Vec2 uv, const Color& color) const {
        return {Vec3(placement * Vec4(local, 0, 1)), uv, color * tint};
    }
};

/// Something that the canvas above it draws in its rectangle, and that the pointer can hit there.
class Graphic : public LayoutComponent {
    ENGINE_TYPE(Graphic, LayoutComponent);

public:
    const Engine::Color& Color() const { return color; }
    void SetColor(const Engine::Color& newColor) { color = newColor; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// Optional. A canvas draws with its main colour and its blend mode.
    const Ref<Engine::Material>& Material() const { return material; }
    void SetMaterial(const Ref<Engine::Material>& newMaterial) { material = newMaterial; }

    /// Whether it takes touches, however transparent it is.
    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool target) { raycastTarget = target; }

    /// A second colour on top of its own, by which a control shows its state.
    Engine::Color Tint() const;
    void FadeTint(const Engine::Color& target, float realSeconds);

    /// Called only for frames that are drawn, so it must not change the game.
    virtual void Draw(const Painter& painter) = 0;

private:
    Engine::Color color = Engine::Color::White;
    Ref<Engine::Material> material;
    bool raycastTarget = true;

    Engine::Color tintFrom = Engine::Color::White;
    Engine::Color tintTo = Engine::Color::White;
    float fadeStart = 0;
    float fadeEnd = 0;
};

}
