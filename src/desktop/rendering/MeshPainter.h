#pragma once

#include "desktop/rendering/DriverCache.h"
#include "desktop/rendering/Gl.h"
#include "engine/graphics/Frame.h"

namespace Desktop {

class Textures;

/// Draws the meshes of a camera's picture, one instanced call for each batch.
class MeshPainter {
public:
    explicit MeshPainter(Textures& textures);

    /// Fills the shadow map for the passes that follow. It leaves its own framebuffer bound.
    void PaintShadows(const Engine::CameraPicture& picture);

    void PaintSolid(const Engine::CameraPicture& picture);
    void PaintSeeThrough(const Engine::CameraPicture& picture);
    void PaintOutlines(const Engine::CameraPicture& picture, float aspect);

    void EndFrame() { meshes.EndFrame(); }

private:
    /// The parts of the shader, as bits.
    enum Feature : unsigned { Lit = 1, Lamps = 2, Textured = 4, Outline = 8, DepthOnly = 16 };

    struct MeshCopy {
        Gl::VertexArray layout;
        Gl::Buffer vertices;
        Gl::Buffer indices;
        std::vector<std::size_t> submeshStarts;
        std::uint64_t revision = 0;
    };

    const Gl::Program& UseProgram(unsigned features, const Engine::Mat4& viewProjection);
    const Gl::Program& UseSurface(const Engine::MeshStyle& style, const Engine::CameraPicture& picture);
    const MeshCopy& BindMesh(const Engine::Geometry& geometry);
    void Draw(const Engine::MeshBatch& batch);

    Textures& textures;
    std::map<unsigned, Gl::Program> programs;
    DriverCache<Engine::Geometry, MeshCopy> meshes;
    Gl::Buffer instances;
    Gl::Texture shadowMap;
    Gl::Framebuffer shadowTarget;
};

}
