#pragma once

#include "engine/content/DataAsset.h"
#include "engine/graphics/Texture.h"

namespace Engine {

/// An image for the UI or the world. Every PNG and SVG file of the content is one; "Name.import.yaml" beside it sets
/// its fields.
class Sprite final : public DataAsset {
    ENGINE_TYPE(Sprite, DataAsset);

public:
    /// None when its file is broken.
    const Engine::Texture* Texture() const { return texture.get(); }

    /// In the image's own pixels.
    Vec2 Size() const { return texture ? Vec2(texture->Size()) : Vec2(); }

    /// The left, bottom, right and top margins that a sliced image does not stretch, in the image's own pixels.
    Vec4 Border() const { return border; }

    /// The point that stands on its object in the world, from (0, 0) at the bottom left to (1, 1).
    Vec2 Pivot() const { return pivot; }

    /// Its size in the world.
    Vec2 WorldSize() const { return Size() / pixelsPerUnit; }

private:
    Vec4 border;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    std::shared_ptr<Engine::Texture> texture;
};

}
