/*
 * Keeps a driver copy of each texture that is drawn, and refreshes it inside Bind when the
 * texture's revision changes or an SVG needs more pixels. Bind picks a scale, Upload chooses the
 * path for the format, and colour images end in UploadColors, which premultiplies them. The upload
 * helpers act on the texture that is bound at the time, so Bind binds the copy before anything
 * else.
 */
#include "desktop/rendering/Textures.h"

#include "desktop/Sdl.h"
#include "engine/loop/Log.h"

#include <SDL2/SDL_image.h>

namespace Desktop {

using Engine::Texture;
using Engine::Vec2Int;

namespace {

constexpr int LargestRasterSide = 2048;
constexpr int LargestRasterScale = 16;

/// A power of two, so that an image that grows bit by bit is rasterised only a few times.
int RasterScale(const Texture& texture, float magnification) {
    if (texture.PixelFormat() != Texture::Format::Svg)
        return 1;
    const int side = std::max(texture.Size().x, texture.Size().y);
    int scale = 1;
    // The 1% of slack stops a tiny excess from doubling the image. A magnification of 3 gives 1,
    // 2, then 4; a side of 300 also stops at 4, since 8 would need 2400 pixels.
    while (scale * 1.01f < magnification && scale < LargestRasterScale && side * scale * 2 <= LargestRasterSide)
        scale *= 2;
    return scale;
}

void UploadColors(Vec2Int size, std::span<const std::uint8_t> straight) {
    std::vector<std::uint8_t> pixels(straight.begin(), straight.end());
    // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
    for (std::size_t pixel = 0; pixel + 3 < pixels.size(); pixel += 4)
        for (std::size_t channel = 0; channel < 3; ++channel)
            pixels[pixel + channel] = (pixels[pixel + channel] * pixels[pixel + 3] + 127) / 255;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void UploadDistances(const Texture& texture) {
    // Rows of one-byte pixels can have any length, while the default alignment of 4 would read a
    // 13-pixel row as 16 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Size().x, texture.Size().y, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texture.Bytes().data());
    // There are no mipmaps here, and the default filter would need them for the texture to be
    // complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

Sdl::Surface Decode(const Texture& texture, int scale) {
    const Sdl::Stream file(SDL_RWFromConstMem(texture.Bytes().data(), static_cast<int>(texture.Bytes().size())));
    const Vec2Int size = texture.Size() * scale;
    const Sdl::Surface decoded(texture.PixelFormat() == Texture::Format::Svg
                                   ? IMG_LoadSizedSVG_RW(file.get(), size.x, size.y)
                                   : IMG_LoadPNG_RW(file.get()));
    return Sdl::Surface(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

/// False if the texture's file is broken.
bool Upload(const Texture& texture, int scale) {
    if (texture.PixelFormat() == Texture::Format::DistanceField) {
        UploadDistances(texture);
    } else if (texture.PixelFormat() == Texture::Format::Rgba) {
        UploadColors(texture.Size(), texture.Bytes());
    } else if (const Sdl::Surface image = Decode(texture, scale)) {
        const auto byteCount = static_cast<std::size_t>(image->pitch) * image->h;
        UploadColors({image->w, image->h}, {static_cast<const std::uint8_t*>(image->pixels), byteCount});
    } else {
        Engine::Log::Error(fmt::format("Cannot decode the image {}: {}", texture.Path(), IMG_GetError()));
        UploadColors({1, 1}, std::array<std::uint8_t, 4>{});
        return false;
    }
    return true;
}

}

void Textures::Bind(const Texture& texture, float magnification, Wrap wrap) {
    Copy& copy = copies.Of(texture);
    glBindTexture(GL_TEXTURE_2D, copy.name);
    const int scale = RasterScale(texture, magnification);
    // A new copy has scale 0, so its first Bind uploads.
    if (copy.revision != texture.Revision() || copy.scale < scale) {
        copy.revision = texture.Revision();
        // A broken file is marked with the largest scale, so no magnification tries it again until
        // its revision changes.
        copy.scale = Upload(texture, scale) ? scale : LargestRasterScale;
    }
    // The field starts as Repeat because that is OpenGL's own default for a new texture.
    if (std::exchange(copy.wrap, wrap) != wrap)
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, axis, wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

}
