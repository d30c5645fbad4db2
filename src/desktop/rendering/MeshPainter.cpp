/*
 * Draws a camera's batches of instanced meshes in separate passes: shadows into a depth map, then
 * solid, see-through and outlined meshes. Each pass sets the driver state it relies on, picks a
 * shader variant by feature bits and hands its batches to Draw, which binds the mesh and uploads
 * the instances. Programs are compiled when first needed and kept, and mesh copies are refreshed
 * when the geometry's revision changes. The shadow map has to be painted before the lit passes
 * that read it.
 */
#include "desktop/rendering/MeshPainter.h"

#include "desktop/rendering/MeshShaders.h"
#include "desktop/rendering/Textures.h"
#include "desktop/rendering/TrianglePainter.h"

namespace Desktop {

using namespace Engine;

namespace {

constexpr int ShadowMapUnit = 1;
// Locations 0 to 3 take the channels of MeshVertex, and the instance follows as consecutive Vec4s.
// An instance of 64 bytes, for example, would fill locations 4 to 7.
constexpr GLuint FirstInstanceAttribute = 4;
constexpr GLuint InstanceAttributes = sizeof(MeshInstance) / sizeof(Vec4);

/// How many pixels wide an SVG is rasterised for a mesh.
constexpr float MeshTextureSide = 512;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec3 outlineNormal;
};

/// A mesh made at run time may lack any channel but its positions.
std::vector<MeshVertex> Interleave(const Geometry& geometry) {
    std::vector<MeshVertex> vertices(geometry.vertices.size());
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const auto from = [index](const std::vector<Vec3>& channel) {
            return index < channel.size() ? channel[index] : Vec3();
        };
        const auto orElse = [](Vec3 direction, Vec3 fallback) { return direction == Vec3() ? fallback : direction; };
        // Channels that are missing or too short read as zero. A zero normal becomes straight up,
        // and a zero outline normal takes the normal, so neither reaches the shader without a
        // direction.
        const Vec3 normal = orElse(from(geometry.normals), {0, 1, 0});
        vertices[index] = {geometry.vertices[index], normal, from(geometry.textureCoordinates[0]),
                           orElse(from(geometry.textureCoordinates[Geometry::OutlineNormalChannel]), normal)};
    }
    return vertices;
}

void SetLighting(const Gl::Program& program, const CameraPicture& picture) {
    const Lighting& lighting = picture.lighting;
    program.Set("shadowMap", ShadowMapUnit);
    program.Set("sunViewProjection", lighting.sunViewProjection);
    // The width of one shadow texel in world units: the map spans twice the radius, so a radius of
    // 16 on a map of 2048 would give 32 / 2048 = 1/64.
    program.Set("shadowTexel", 2 * lighting.shadowRadius / Frame::ShadowMapSize);
    program.Set("shadowStrength", lighting.shadowStrength);
    program.Set("towardsSun", lighting.towardsSun);
    program.Set("towardsEye", -picture.view.forward);
    // The factor just above 1 keeps the sum from being zero when the camera looks straight towards
    // the sun. The two directions would then cancel out, and normalising would divide by zero;
    // instead a small vector towards the eye is left.
    program.Set("halfway", glm::normalize(lighting.towardsSun - picture.view.forward * 1.001f));
    program.Set("sunColor", lighting.sunColor);
    program.Set("ambientColor", lighting.ambientColor);

    std::array<Vec4, Lighting::MostLamps> places, colors;
    for (std::size_t index = 0; const Lighting::Lamp& lamp : lighting.lamps) {
        // The reciprocal of the range travels in w, so a range of 4 is sent as 0.25, and a range
        // must not be 0. The arrays have room for MostLamps lamps and no more.
        places[index] = Vec4(lamp.position, 1 / lamp.range);
        colors[index++] = Vec4(lamp.color, 0);
    }
    program.Set("lampPlaces", places);
    program.Set("lampColors", colors);
}

}

MeshPainter::MeshPainter(Textures& textures) : textures(textures) {
    glActiveTexture(GL_TEXTURE0 + ShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, Frame::ShadowMapSize, Frame::ShadowMapSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the compare mode on, a lookup gives the blended result of depth comparisons rather than
    // a depth. OpenGL ES 3 also needs it for linear filtering of a depth texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // Back to unit 0, so that textures bound later do not take the shadow map's place on its own
    // unit.
    glActiveTexture(GL_TEXTURE0);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
}

// Leaves the shadow target and its viewport bound, so the caller has to set its own before the
// next pass. Without shadows the map keeps its old contents.
void MeshPainter::PaintShadows(const CameraPicture& picture) {
    if (picture.lighting.shadowStrength <= 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget);
    glViewport(0, 0, Frame::ShadowMapSize, Frame::ShadowMapSize);
    // Clearing obeys the depth mask, which the see-through and outline passes leave off, so it has
    // to be on before glClear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    UseProgram(DepthOnly, picture.lighting.sunViewProjection);
    for (const MeshBatch& batch : picture.shadowCasters.All())
        Draw(batch);
}

void MeshPainter::PaintSolid(const CameraPicture& picture) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const MeshBatch& batch : picture.solid.All()) {
        UseSurface(batch.style, picture).Set("solid", true);
        Draw(batch);
    }
}

void MeshPainter::PaintSeeThrough(const CameraPicture& picture) {
    // See-through meshes leave no depth behind, so one that is drawn first does not hide those
    // drawn after it.
    glDepthMask(GL_FALSE);
    for (const MeshBatch& batch : picture.seeThrough.All()) {
        UseBlending(batch.style.blend);
        UseSurface(batch.style, picture).Set("solid", false);
        Draw(batch);
    }
}

void MeshPainter::PaintOutlines(const CameraPicture& picture, float aspect) {
    if (picture.outlineFills.All().empty())
        return;
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);

    // First the masks mark their pixels with 1 in the stencil, with colour writes off so that
    // nothing shows. The stencil is not cleared here, so a 1 left from before also keeps its pixel
    // free of outline.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    UseProgram(DepthOnly, picture.viewProjection);
    for (const MeshBatch& batch : picture.outlineMasks.All())
        Draw(batch);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // The fills are drawn only where there is no mark, which leaves the rim around each mask.
    // GL_REPLACE still applies, so a painted pixel is marked in turn, and overlapping fills do not
    // blend over it twice.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    UseBlending(BlendMode::Alpha);
    UseProgram(Outline, picture.viewProjection).Set("aspect", aspect);
    for (const MeshBatch& batch : picture.outlineFills.All())
        Draw(batch);
    glDisable(GL_STENCIL_TEST);
}

// Each combination of features has a program of its own, compiled on first use. Lit with Textured,
// for example, defines LIT and TEXTURED ahead of the sources. The program is returned in use, so
// callers can set further uniforms at once.
const Gl::Program& MeshPainter::UseProgram(unsigned features, const Mat4& viewProjection) {
    auto found = programs.find(features);
    if (found == programs.end()) {
        std::string defines = fmt::format("#define MOST_LAMPS {}\n#define SHADOW_MAP_SIZE {}\n", Lighting::MostLamps,
                                          Frame::ShadowMapSize);
        for (const auto& [feature, name] : {std::pair(Lit, "LIT"),
                                            {Lamps, "LAMPS"},
                                            {Textured, "TEXTURED"},
                                            {Outline, "OUTLINE"},
                                            {DepthOnly, "DEPTH_ONLY"}})
            if (features & feature)
                defines += fmt::format("#define {}\n", name);
        found = programs.try_emplace(features, MeshShaders::Vertex, MeshShaders::Fragment, defines).first;
    }
    found->second.Use();
    found->second.Set("viewProjection", viewProjection);
    return found->second;
}

const Gl::Program& MeshPainter::UseSurface(const MeshStyle& style, const CameraPicture& picture) {
    unsigned features = style.texture ? Textured : 0u;
    // Lamps are asked for only together with Lit, and only when there are some, so a scene without
    // them uses the simpler variant.
    if (style.shading == Shading::Lit)
        features |= picture.lighting.lamps.empty() ? Lit : Lit | Lamps;

    const Gl::Program& program = UseProgram(features, picture.viewProjection);
    if (features & Lit)
        SetLighting(program, picture);
    if (style.texture) {
        // The scale brings the texture to the wanted width: one 64 wide gets 512 / 64 = 8. Untiled
        // textures are clamped, which keeps the opposite edge from bleeding in at the border.
        textures.Bind(*style.texture, MeshTextureSide / style.texture->Size().x,
                      style.tiling == Vec2(1) ? Textures::Wrap::Clamp : Textures::Wrap::Repeat);
        program.Set("tiling", style.tiling);
    }
    return program;
}

const MeshPainter::MeshCopy& MeshPainter::BindMesh(const Geometry& geometry) {
    MeshCopy& copy = meshes.Of(geometry);
    glBindVertexArray(copy.layout);
    // Stores the new revision and compares the old one in a single step. When they match, the
    // buffers and the layout are still good, and binding the layout was enough.
    if (std::exchange(copy.revision, geometry.revision) == geometry.revision)
        return copy;

    Gl::Upload(GL_ARRAY_BUFFER, copy.vertices, Interleave(geometry), GL_STATIC_DRAW);
    Gl::FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Gl::FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Gl::FloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    Gl::FloatAttribute(3, 3, sizeof(MeshVertex), offsetof(MeshVertex, outlineNormal));

    // Every layout points at the same instance buffer. Draw replaces its contents but not its
    // name, so the layouts stay valid. The divisor of 1 moves these attributes on once per
    // instance instead of once per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint attribute = 0; attribute < InstanceAttributes; ++attribute) {
        Gl::FloatAttribute(FirstInstanceAttribute + attribute, 4, sizeof(MeshInstance), attribute * sizeof(Vec4));
        glVertexAttribDivisor(FirstInstanceAttribute + attribute, 1);
    }

    std::vector<int> indices;
    copy.submeshStarts.clear();
    for (const std::vector<int>& submesh : geometry.submeshes) {
        // Starts are kept in bytes, as the draw call takes them: submeshes of 36 and 12 indices
        // start at 0 and 144.
        copy.submeshStarts.push_back(indices.size() * sizeof(int));
        indices.insert(indices.end(), submesh.begin(), submesh.end());
    }
    // The index buffer's binding belongs to the bound vertex array, so this has to run while the
    // copy's layout is bound.
    Gl::Upload(GL_ELEMENT_ARRAY_BUFFER, copy.indices, indices, GL_STATIC_DRAW);
    return copy;
}

void MeshPainter::Draw(const MeshBatch& batch) {
    const MeshStyle& style = batch.style;
    const MeshCopy& mesh = BindMesh(*style.geometry);
    Gl::Upload(GL_ARRAY_BUFFER, instances, batch.instances, GL_STREAM_DRAW);
    glEnable(GL_CULL_FACE);
    // Mirroring turns the winding of each triangle round, so the front face is switched with it;
    // culling would otherwise remove the outside of the mesh and show its inside.
    glFrontFace(style.mirrored ? GL_CCW : GL_CW);
    // The driver numbers its compare functions in the same order as the engine.
    glDepthFunc(GL_NEVER + static_cast<int>(style.depthTest) - static_cast<int>(CompareFunction::Never));
    glDrawElementsInstanced(GL_TRIANGLES, style.geometry->submeshes[style.submesh].size(), GL_UNSIGNED_INT,
                            Gl::BufferOffset(mesh.submeshStarts[style.submesh]), batch.instances.size());
}

}
