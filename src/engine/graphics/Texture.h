#pragma once

#include "engine/math/Vectors.h"

namespace Engine {

/// A picture that triangles can show: an image file, which the renderer decodes when it is first drawn, or pixels that
/// the engine fills itself. Texture coordinate (0, 0) is the top left, which is also the first pixel.
class Texture {
public:
    enum class Format {
        Rgba,          ///< Four bytes a pixel, straight alpha.
        DistanceField, ///< One byte a pixel: 128 on the edge of the shape, more inside, less outside.
        Png,
        Svg,
    };

    /// A blank buffer of `Rgba` or `DistanceField` pixels.
    Texture(Format format, Vec2Int size);

    /// Keeps a PNG or SVG file, read only as far as its size. Throws `std::runtime_error` if it is neither.
    static std::shared_ptr<Texture> FromFile(std::string path, std::span<const std::byte> contents);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Format PixelFormat() const { return format; }
    Vec2Int Size() const { return size; }

    /// The file that it was read from, if any.
    const std::string& Path() const { return path; }

    /// The pixels row by row, or the bytes of the image file.
    std::span<const std::uint8_t> Bytes() const { return bytes; }

    /// The pixels, for writing. Each call makes the renderer upload them again before it next draws them.
    std::span<std::uint8_t> Edit();

    /// Grows or shrinks a buffer, keeping the pixels at its top left.
    void Resize(Vec2Int newSize);

    /// Differs between any two textures, and after each edit: the renderer keeps its copies by it.
    std::uint64_t Revision() const { return revision; }

private:
    std::size_t BytesPerPixel() const;

    Format format;
    Vec2Int size;
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::uint64_t revision;
};

}
