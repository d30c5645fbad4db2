#pragma once

#include "desktop/rendering/Gl.h"
#include "engine/graphics/DrawList.h"

namespace Desktop {

class Textures;

/// Draws a `DrawList`: sprites, text, particles and the whole UI.
class TrianglePainter {
public:
    explicit TrianglePainter(Textures& textures);

    /// Hands the list to the driver, for the `Paint` calls that follow.
    void Load(const Engine::DrawList& list, const Engine::Mat4& viewProjection, Engine::Vec2Int screenSize);

    /// Draws the backdrop batches of the loaded list, or the others.
    void Paint(bool backdrop);

private:
    void UseStyle(const Engine::DrawList::Batch& batch);
    float Magnification(const Engine::DrawList::Batch& batch) const;

    Textures& textures;
    Gl::Program plain;
    Gl::Program textured;
    Gl::Program distanceField;
    Gl::VertexArray layout;
    Gl::Buffer vertices;
    Gl::Buffer indices;

    const Engine::DrawList* list = nullptr;
    Engine::Mat4 viewProjection;
    Engine::Vec2 screenSize;
};

/// Sets the blending for shaders that give premultiplied alpha.
void UseBlending(Engine::BlendMode mode);

}
