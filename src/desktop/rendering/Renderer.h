#pragma once

#include "desktop/rendering/MeshPainter.h"
#include "desktop/rendering/Textures.h"
#include "desktop/rendering/TrianglePainter.h"

namespace Desktop {

/// Draws frames with OpenGL ES 3 into a picture of its own, which can then be shown or saved. The cameras draw with
/// multisampling; the overlay, whose edges are in its textures, goes on top without that cost.
class Renderer {
public:
    /// Needs a current context for as long as it lives.
    Renderer() = default;

    void Draw(const Engine::Frame& frame, Engine::Vec2Int newSize);

    /// Copies the picture to the window's back buffer.
    void Present() const;

    /// The picture as RGBA bytes, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

    Engine::Vec2Int Size() const { return size; }

private:
    void Resize(Engine::Vec2Int newSize);
    void DrawCamera(const Engine::CameraPicture& picture);
    void DrawOverlay(const Engine::DrawList& overlay);
    void Copy(GLuint from, GLuint to) const;

    Textures textures;
    MeshPainter meshes{textures};
    TrianglePainter triangles{textures};

    Engine::Vec2Int size;
    Gl::Renderbuffer worldColor;
    Gl::Renderbuffer worldDepth;
    Gl::Framebuffer world;
    Gl::Renderbuffer finalColor;
    Gl::Framebuffer finished;
};

}
