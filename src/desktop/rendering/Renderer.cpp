/*
 * Draws a frame in two stages: the cameras paint one after another into a multisampled target,
 * which is then resolved into a plain one where the overlay goes on top. Present and ReadPixels
 * take their picture from that second target, so they follow a Draw. The painters share the
 * driver's state, so each stage sets the framebuffer, viewport and depth state that it relies on.
 */
#include "desktop/rendering/Renderer.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Desktop {

using namespace Engine;

namespace {

/// The most that every OpenGL ES 3 driver must offer.
constexpr int Samples = 4;

// Works on whichever framebuffer is bound, so the caller binds the target first.
void Attach(GLenum attachment, const Gl::Renderbuffer& buffer, GLenum format, int samples, Vec2Int size) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(fmt::format("the graphics driver cannot draw {} by {} pixels", size.x, size.y));
}

void ClearColor(const Color& color) {
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

}

void Renderer::Draw(const Frame& frame, Vec2Int newSize) {
    if (newSize != size)
        Resize(newSize);

    const auto pictures = frame.Pictures();
    // A camera without a background keeps the colours beneath it, so without this clear the first
    // one would draw over the previous frame.
    if (pictures.empty() || !pictures.front().background) {
        glBindFramebuffer(GL_FRAMEBUFFER, world);
        ClearColor({0, 0, 0, 1});
    }
    for (const CameraPicture& picture : pictures)
        DrawCamera(picture);
    Copy(world, finished);
    DrawOverlay(frame.Overlay());

    textures.EndFrame();
    meshes.EndFrame();
}

void Renderer::Present() const {
    Copy(finished, 0);
}

std::vector<std::uint8_t> Renderer::ReadPixels() const {
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, finished);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL gives the bottom row first, so rows trade places around the middle; of five rows, two
    // pairs swap and the third stays.
    for (int row = 0; row < size.y / 2; ++row) {
        std::uint8_t* top = pixels.data() + row * rowBytes;
        std::swap_ranges(top, top + rowBytes, pixels.data() + (size.y - 1 - row) * rowBytes);
    }
    return pixels;
}

void Renderer::Resize(Vec2Int newSize) {
    size = newSize;
    glBindFramebuffer(GL_FRAMEBUFFER, world);
    Attach(GL_COLOR_ATTACHMENT0, worldColor, GL_RGBA8, Samples, size);
    Attach(GL_DEPTH_STENCIL_ATTACHMENT, worldDepth, GL_DEPTH24_STENCIL8, Samples, size);
    glBindFramebuffer(GL_FRAMEBUFFER, finished);
    // Zero samples, because a multisampled picture can neither be the target of the resolving blit
    // nor be read by glReadPixels.
    Attach(GL_COLOR_ATTACHMENT0, finalColor, GL_RGBA8, 0, size);
}

void Renderer::DrawCamera(const CameraPicture& picture) {
    glEnable(GL_DEPTH_TEST);
    meshes.PaintShadows(picture);

    glBindFramebuffer(GL_FRAMEBUFFER, world);
    glViewport(0, 0, size.x, size.y);
    // Painting triangles switches depth writes off, and glClear obeys that mask, so the depth
    // buffer would keep its old contents without this.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (picture.background)
        ClearColor(*picture.background);

    triangles.Load(picture.triangles, picture.viewProjection, size);
    meshes.PaintSolid(picture);
    triangles.Paint(true);
    meshes.PaintSeeThrough(picture);
    meshes.PaintOutlines(picture, static_cast<float>(size.x) / size.y);
    triangles.Paint(false);
}

void Renderer::DrawOverlay(const DrawList& overlay) {
    glBindFramebuffer(GL_FRAMEBUFFER, finished);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    Mat4 pixelsToScreen = glm::ortho<float>(0, size.x, 0, size.y);
    pixelsToScreen[2][2] = 0; // An element that is turned out of the screen's plane must not be cut off.
    triangles.Load(overlay, pixelsToScreen, size);
    triangles.Paint(true);
    triangles.Paint(false);
}

// Source and target share one size, as a blit from a multisampled framebuffer cannot scale.
void Renderer::Copy(GLuint from, GLuint to) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}
