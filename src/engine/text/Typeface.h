#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Geometry.h"

namespace Engine {

/// The glyphs of one font file. Measures are in font sizes, from the pen on the baseline, with y up.
/// Glyphs are drawn from distance fields, which keeps them sharp at any size; a field is made when it is first asked
/// for, so a headless run pays only for measures.
class Typeface {
public:
    /// How far beyond a glyph's edge its field reaches, and so the widest outline.
    static constexpr float fieldReach = 1.f / 6;

    struct Picture {
        /// None for a blank.
        const Texture* texture = nullptr;
        Area quad;
        Vec2 topLeftUv;
        Vec2 bottomRightUv;
    };

    /// Throws `std::runtime_error` when the bytes are not a scalable font.
    explicit Typeface(std::span<const std::byte> file);
    ~Typeface();

    /// The font of labels that name none. If its file cannot be read, that is logged and all its glyphs are blanks.
    static Typeface& Default();

    float Ascent() const { return ascent; }
    /// Below the baseline, as a positive number.
    float Descent() const { return descent; }

    float Advance(char32_t code, bool bold);
    const Picture& PictureOf(char32_t code, bool bold);

private:
    struct Face;
    struct Installed;
    struct Glyph {
        float advance = 0;
        std::optional<Picture> picture;
    };

    Typeface();

    Glyph& Find(char32_t code, bool bold);
    Picture Paint(char32_t code, bool bold);
    /// Finds room on the last page, or on a new one.
    Vec2Int Reserve(Vec2Int size);

    std::unique_ptr<Face> face;
    float ascent = 1;
    float descent = 0.25f;
    std::unordered_map<char32_t, Glyph> glyphs;

    // A full page is kept as it is: growing it would move the glyphs of quads that are already listed.
    std::deque<Texture> pages;
    Vec2Int shelfCursor;
    int shelfHeight = 0;
};

}
