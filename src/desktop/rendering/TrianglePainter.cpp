/*
 * Streams a list of triangles to the driver and draws its batches in list order, switching
 * program, texture, blending, clip and depth test for each. Load must come before Paint, and one
 * Load serves both the backdrop pass and the other. Three programs built from one source cover
 * plain colour, images and distance fields, and all give premultiplied colour. For an SVG, the
 * batch's size on the screen is measured first, so that the image is rasterised finely enough.
 */
#include "desktop/rendering/TrianglePainter.h"

#include "desktop/rendering/Textures.h"

namespace Desktop {

using namespace Engine;

namespace {

constexpr std::string_view VertexShader = R"glsl(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 color;

void main() {
    uv = vertexUv;
    color = clamp(vertexColor, 0.0, 1.0);
    gl_Position = viewProjection * vec4(position, 1.0);
}
)glsl";

// In a distance field, 128 of 255 marks the edge. Dividing by the change per pixel turns the
// distance into pixels, so the edge blends over about one pixel at any size: half a pixel inside
// gives 1, on the edge 0.5, half a pixel outside 0. The outline is the same shape with its edge
// moved out by outlineWidth, and lies beneath the fill.
constexpr std::string_view FragmentShader = R"glsl(
in vec2 uv;
in vec4 color;
uniform sampler2D image;
uniform float outlineWidth;
uniform vec4 outlineColor;
out vec4 result;

void main() {
    result = vec4(color.rgb, 1.0);
#if defined(TEXTURED)
    // The bias favours the sharper of two mip levels.
    result *= texture(image, uv, -0.6);
#elif defined(DISTANCE_FIELD)
    float inside = texture(image, uv).r - 128.0 / 255.0;
    float perPixel = max(length(vec2(dFdx(inside), dFdy(inside))), 1e-4);
    float shape = clamp(inside / perPixel + 0.5, 0.0, 1.0);
    float outline = outlineWidth > 0.0 ? clamp((inside + outlineWidth) / perPixel + 0.5, 0.0, 1.0) : 0.0;
    result = mix(vec4(outlineColor.rgb, 1.0) * outlineColor.a * outline, result, shape);
#endif
    result *= color.a;
}
)glsl";

void UseClip(const std::optional<ClipArea>& clip, Vec2 screenSize) {
    Gl::SetEnabled(GL_SCISSOR_TEST, clip.has_value());
    if (!clip)
        return;
    const Vec2Int min = glm::round(glm::clamp(clip->min, Vec2(), screenSize));
    // Clamping to the rounded minimum keeps width and height from going negative, which glScissor
    // rejects; an area wholly off the screen becomes empty and hides its batch.
    const Vec2Int max = glm::round(glm::clamp(clip->max, Vec2(min), screenSize));
    glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
}

}

void UseBlending(BlendMode mode) {
    glEnable(GL_BLEND);
    // The source already contains its alpha, so it is added whole: at alpha 0.25 the picture
    // beneath keeps 0.75 of itself, or all of it when additive.
    glBlendFunc(GL_ONE, mode == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

TrianglePainter::TrianglePainter(Textures& textures)
    : textures(textures),
      plain(VertexShader, FragmentShader),
      textured(VertexShader, FragmentShader, "#define TEXTURED"),
      distanceField(VertexShader, FragmentShader, "#define DISTANCE_FIELD") {
    // The vertex array remembers these attributes together with their buffer, so later loads
    // refill the buffer without describing it again.
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    Gl::FloatAttribute(0, 3, sizeof(DrawVertex), offsetof(DrawVertex, position));
    Gl::FloatAttribute(1, 2, sizeof(DrawVertex), offsetof(DrawVertex, uv));
    Gl::FloatAttribute(2, 4, sizeof(DrawVertex), offsetof(DrawVertex, color));
}

void TrianglePainter::Load(const DrawList& newList, const Mat4& newViewProjection, Vec2Int newScreenSize) {
    // Only the pointer is kept, so the list must outlive the Paint calls that follow.
    list = &newList;
    viewProjection = newViewProjection;
    screenSize = newScreenSize;
    // The index buffer's binding is part of the vertex array, so the array has to be bound before
    // the indices.
    glBindVertexArray(layout);
    Gl::Upload(GL_ARRAY_BUFFER, vertices, list->Vertices(), GL_STREAM_DRAW);
    Gl::Upload(GL_ELEMENT_ARRAY_BUFFER, indices, list->Indices(), GL_STREAM_DRAW);
    // Uniform values belong to a program, so each of the three needs the matrix.
    for (const Gl::Program* program : {&plain, &textured, &distanceField}) {
        program->Use();
        program->Set("viewProjection", viewProjection);
    }
}

void TrianglePainter::Paint(bool backdrop) {
    glBindVertexArray(layout);
    glDisable(GL_CULL_FACE);
    // Triangles can be hidden by what is already in the depth buffer, but leave no depth
    // themselves.
    glDepthMask(GL_FALSE);
    for (const DrawList::Batch& batch : list->Batches()) {
        if (batch.backdrop != backdrop)
            continue;
        UseStyle(batch);
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       Gl::BufferOffset(batch.firstIndex * sizeof(std::uint32_t)));
    }
    // A scissor left on would also cut the clears and blits that come later.
    glDisable(GL_SCISSOR_TEST);
}

void TrianglePainter::UseStyle(const DrawList::Batch& batch) {
    const DrawStyle& style = batch.style;
    UseBlending(style.blend);
    UseClip(style.clip, screenSize);
    glDepthFunc(style.depthTested ? GL_LEQUAL : GL_ALWAYS);
    if (!style.texture)
        return plain.Use();

    const Texture::Format format = style.texture->PixelFormat();
    // Measuring walks through the batch's triangles, so it is skipped for formats that have a
    // single scale.
    textures.Bind(*style.texture, format == Texture::Format::Svg ? Magnification(batch) : 1, Textures::Wrap::Clamp);
    if (format != Texture::Format::DistanceField)
        return textured.Use();

    distanceField.Use();
    distanceField.Set("outlineWidth", style.outlineWidth);
    distanceField.Set("outlineColor", style.outlineColor.ToVec4());
}

// Takes the largest stretch among the batch's triangles, where a 32-pixel image drawn 64 pixels
// wide and high gives 2. The result is 0 if no triangle can be measured, which leaves the raster
// scale at 1.
float TrianglePainter::Magnification(const DrawList::Batch& batch) const {
    const Vec2 textureSize = batch.style.texture->Size();
    const auto corners = list->Indices().subspan(batch.firstIndex, batch.indexCount);
    float largest = 0;
    for (std::size_t first = 0; first + 2 < corners.size(); first += 3) {
        std::array<Vec2, 3> onScreen, inTexture;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const DrawVertex& vertex = list->Vertices()[corners[first + corner]];
            const Vec4 projected = viewProjection * Vec4(vertex.position, 1);
            // Clip space is two units wide, hence the half: 0.5 on an 800-pixel screen is 200
            // pixels from the centre.
            onScreen[corner] = Vec2(projected) / projected.w * screenSize / 2.0f;
            inTexture[corner] = vertex.uv * textureSize;
        }
        // The least stretched side counts: the strips of a sliced image are long, but need no more detail for that.
        float least = std::numeric_limits<float>::infinity();
        // Visits the sides 0-2, 1-0 and 2-1.
        for (std::size_t from = 0, to = 2; from < 3; to = from++)
            least = std::min(least, glm::distance(onScreen[from], onScreen[to]) /
                                        glm::distance(inTexture[from], inTexture[to]));
        // Sides without length in the texture divide by zero; if that leaves no usable side, the
        // triangle is ignored.
        if (std::isfinite(least))
            largest = std::max(largest, least);
    }
    return largest;
}

}
