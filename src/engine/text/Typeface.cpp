/*
 * Loads a font through FreeType and gives out the advances and distance fields of its glyphs, each
 * worked out once and then kept. Asking for an advance loads just the glyph's measures; its field
 * is painted when its picture is first wanted, and copied into a page of a growing set. A typeface
 * without a face goes through the same paths, with a fixed advance and empty pictures.
 */
#include "engine/text/Typeface.h"

#include "engine/loop/Global.h"
#include "engine/loop/Log.h"

#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

namespace Engine {

namespace {

constexpr int rasterSize = 72;
constexpr int pageSize = 1024;
constexpr float boldGrowth = 0.035f;
constexpr float blankAdvance = 0.5f;
// FreeType counts in 64ths of a pixel.
constexpr float unitsPerSize = rasterSize * 64;

}

struct Typeface::Face {
    explicit Face(std::span<const std::byte> file) : bytes(file.begin(), file.end()) {
        FT_Library newLibrary = nullptr;
        if (FT_Init_FreeType(&newLibrary) != 0)
            throw std::runtime_error("FreeType did not start");
        // Owned from here on, so that the throw below releases it.
        library.reset(newLibrary);
        // A reach of 1/6 at 72 pixels gives 12. It is set for the module that makes fields from
        // bitmaps, which is the way `Paint` goes.
        const FT_Int spread = Math::RoundToInt(fieldReach * rasterSize);
        FT_Property_Set(newLibrary, "bsdf", "spread", &spread);

        const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
        if (FT_New_Memory_Face(newLibrary, data, std::ssize(bytes), 0, &handle) != 0 || !FT_IS_SCALABLE(handle) ||
            FT_Set_Pixel_Sizes(handle, 0, rasterSize) != 0)
            throw std::runtime_error("not a scalable font");
    }

    /// None for a glyph that is broken.
    FT_GlyphSlot Load(char32_t code) const {
        // The slot belongs to the face and is overwritten by the next call.
        return FT_Load_Char(handle, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 ? handle->glyph : nullptr;
    }

    // Declared before the library, and so destroyed after it: FreeType does not copy the font, but
    // reads these bytes as long as the face is open.
    std::vector<std::byte> bytes;
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library{nullptr, &FT_Done_FreeType};
    FT_Face handle = nullptr; // Ends with the library.
};

struct Typeface::Installed {
    Installed() {
        try {
            std::ifstream stream(ENGINE_DEFAULT_FONT, std::ios::binary);
            // A file that does not open reads as empty and is refused as a font, so that case ends
            // in the catch too.
            const std::string file(std::istreambuf_iterator<char>(stream), {});
            typeface = std::make_unique<Typeface>(std::as_bytes(std::span(file)));
        } catch (const std::runtime_error& error) {
            Log::Error(fmt::format("{}: {}", ENGINE_DEFAULT_FONT, error.what()));
            // The constructor is private, which puts it out of reach of `std::make_unique`.
            typeface.reset(new Typeface());
        }
    }

    std::unique_ptr<Typeface> typeface;
};

Typeface::Typeface() = default;

Typeface::Typeface(std::span<const std::byte> file) : face(std::make_unique<Face>(file)) {
    const float units = face->handle->units_per_EM;
    ascent = face->handle->ascender / units;
    descent = -face->handle->descender / units;
}

Typeface::~Typeface() = default;

Typeface& Typeface::Default() {
    return *Global<Installed>().typeface;
}

float Typeface::Advance(char32_t code, bool bold) {
    return Find(code, bold).advance;
}

const Typeface::Picture& Typeface::PictureOf(char32_t code, bool bold) {
    Glyph& glyph = Find(code, bold);
    // An empty picture is stored as well, so a glyph that fails is not painted again.
    if (!glyph.picture)
        glyph.picture = Paint(code, bold);
    return *glyph.picture;
}

Typeface::Glyph& Typeface::Find(char32_t code, bool bold) {
    // 'A' is 65 and gets the keys 130 for regular and 131 for bold. References to the map's values
    // survive later insertions, so a picture handed out stays valid.
    const auto [entry, isNew] = glyphs.try_emplace(code * 2 + bold);
    if (isNew) {
        const FT_GlyphSlot slot = face ? face->Load(code) : nullptr;
        const float advance = slot ? static_cast<float>(slot->advance.x) / unitsPerSize : blankAdvance;
        entry->second.advance = advance + (bold ? boldGrowth : 0);
    }
    return entry->second;
}

Typeface::Picture Typeface::Paint(char32_t code, bool bold) {
    const FT_GlyphSlot slot = face ? face->Load(code) : nullptr;
    if (!slot || slot->outline.n_points == 0)
        return {};
    if (bold)
        FT_Outline_Embolden(&slot->outline, Math::RoundToInt(boldGrowth * unitsPerSize));
    // Going by way of a bitmap is quicker than a field straight from the outline, and copes with crossing contours.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0)
        return {};

    const FT_Bitmap& field = slot->bitmap;
    const Vec2Int size(field.width, field.rows);
    if (size.x > pageSize || size.y > pageSize)
        return {};
    // Has to come before `pages.back()` is asked for, since it may open a new page.
    const Vec2Int corner = Reserve(size);
    const std::span<std::uint8_t> pixels = pages.back().Edit();
    for (int row = 0; row < size.y; ++row)
        std::copy_n(field.buffer + std::ptrdiff_t{row} * field.pitch, size.x,
                    &pixels[(corner.y + row) * pageSize + corner.x]);

    // `bitmap_top` is the height of the top row above the baseline: with 62 there and 74 rows, the
    // bottom lies at -12 pixels, or -1/6 of the font size.
    const Vec2 bottomLeft(slot->bitmap_left, slot->bitmap_top - size.y);
    return {.texture = &pages.back(),
            .quad = Area::FromMinMax(bottomLeft / Vec2(rasterSize), (bottomLeft + Vec2(size)) / Vec2(rasterSize)),
            .topLeftUv = Vec2(corner) / Vec2(pageSize),
            .bottomRightUv = Vec2(corner + size) / Vec2(pageSize)};
}

Vec2Int Typeface::Reserve(Vec2Int size) {
    // Glyphs stand side by side on shelves. One that would cross the right edge starts a new shelf
    // below the tallest of this one, and only then is the page checked for room.
    if (shelfCursor.x + size.x > pageSize)
        shelfCursor = {0, shelfCursor.y + std::exchange(shelfHeight, 0)};
    if (pages.empty() || shelfCursor.y + size.y > pageSize) {
        pages.emplace_back(Texture::Format::DistanceField, Vec2Int(pageSize));
        shelfCursor = {0, 0};
        shelfHeight = 0;
    }
    const Vec2Int corner = shelfCursor;
    // The spare pixel keeps neighbours from blending into each other at their edges.
    shelfCursor.x += size.x + 1;
    shelfHeight = std::max(shelfHeight, size.y + 1);
    return corner;
}

}
