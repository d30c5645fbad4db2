#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Shows a sprite in the world, unlit, in its object's x-y plane.
class SpriteRenderer final : public Component, public Drawable {
    ENGINE_TYPE(SpriteRenderer, Component);

public:
    const Ref<Engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(Ref<Engine::Sprite> newSprite) { sprite = std::move(newSprite); }

    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color newColor) { color = newColor; }

    /// Higher orders are drawn over lower ones, and negative ones also under see-through meshes.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    void DrawInWorld(DrawList& list, const View& view) override;

protected:
    void OnEnabled() override { SetDrawn(true); }
    void OnDisabled() override { SetDrawn(false); }

private:
    Ref<Engine::Sprite> sprite;
    Engine::Color color = Engine::Color::White;
    std::optional<Vec2> size; ///< None takes the sprite's own.
    BlendMode blend = BlendMode::Alpha;
    int sortingOrder = 0;
};

}
