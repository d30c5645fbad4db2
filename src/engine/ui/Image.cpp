/*
 * Draws a sprite or a plain colour as a grid of up to nine patches, and tells layouts what length
 * it asks for. `Image::Draw` finds the grid lines, then passes each cell that has an area to
 * `ForFilledParts`, which cuts it to the fill amount and gives the convex rest to `Patch::Draw` as
 * triangles. Measuring and drawing both turn sprite pixels into canvas units with `UnitsPerPixel`.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

/// A convex piece of an image: a quad, with room for the corners that two cuts add.
class Patch {
public:
    struct Corner {
        Vec2 position;
        Vec2 uv;
    };

    Patch(Corner min, Corner max)
        : corners{min, Corner{{min.position.x, max.position.y}, {min.uv.x, max.uv.y}}, max,
                  Corner{{max.position.x, min.position.y}, {max.uv.x, min.uv.y}}} {}

    /// What lies on the line through `point`, or on the side of it that `inward` faces.
    Patch Cut(Vec2 point, Vec2 inward) const {
        // Walks the edges and keeps the corners on the inner side, adding a new one where an edge
        // crosses the line. The test for a crossing is strict, so a corner exactly on the line is
        // kept once and not doubled.
        Patch kept = *this;
        kept.count = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Corner& from = corners[i];
            const Corner& to = corners[(i + 1) % count];
            const float fromDepth = glm::dot(from.position - point, inward);
            const float toDepth = glm::dot(to.position - point, inward);
            if (fromDepth >= 0)
                kept.Add(from);
            if (fromDepth * toDepth < 0) {
                // Depths of 3 and -1 give 3 / 4, so the new corner lies three quarters of the way
                // along the edge, in position and in uv alike.
                const float t = fromDepth / (fromDepth - toDepth);
                kept.Add({glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t)});
            }
        }
        return kept;
    }

    void Draw(const Painter& painter, const DrawStyle& style, const Color& color) const {
        // Triangles that all share corner 0, which is right only because the patch is convex. Six
        // corners need four of them, and fewer corners use the front of the table.
        static constexpr std::array<std::uint32_t, 3 * (mostCorners - 2)> fan{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};
        // A cut may leave nothing, or just an edge that lies on the line.
        if (count < 3)
            return;
        std::array<DrawVertex, mostCorners> vertices;
        for (std::size_t i = 0; i < count; ++i)
            vertices[i] = painter.Vertex(corners[i].position, corners[i].uv, color);
        painter.list.AddTriangles(style, std::span(vertices).first(count), std::span(fan).first(3 * (count - 2)));
    }

private:
    // A straight cut through a convex shape adds at most one corner, and no patch is cut more than
    // twice: 4 + 2.
    static constexpr std::size_t mostCorners = 6;

    void Add(const Corner& corner) {
        if (count < mostCorners)
            corners[count++] = corner;
    }

    std::array<Corner, mostCorners> corners;
    std::size_t count = 4;
};

/// Calls `draw` with what a fill of `area` leaves of the patch.
void ForFilledParts(const Patch& patch, const Area& area, Image::Fill fill, float amount, auto draw) {
    const auto straight = [&](Vec2 direction) {
        // The line is placed by the whole area and not by the patch, so one fill edge runs across
        // all nine cells. Filling a width of 200 from the left by 0.25 puts it 50 left of the
        // centre and keeps the 50 units before it.
        draw(patch.Cut(area.Center() + direction * area.Size() * (amount - 0.5f), -direction));
    };
    // Half a turn at most is convex, so each half is cut by itself.
    const auto round = [&](float side) {
        const float angle = amount * 2 * Math::Pi;
        // At right angles to a hand that points along (side * sin * width, cos * height). Scaling
        // by the sides makes an amount of 0.125 point at a corner of the area, whatever its
        // proportions.
        const Vec2 behindHand(-side * std::cos(angle) * area.height, std::sin(angle) * area.width);
        const Patch firstHalf = patch.Cut(area.Center(), {side, 0});
        draw(amount < 0.5f ? firstHalf.Cut(area.Center(), behindHand) : firstHalf);
        if (amount > 0.5f)
            draw(patch.Cut(area.Center(), {-side, 0}).Cut(area.Center(), behindHand));
    };
    // A full amount needs no cutting, so it takes the same way as no fill.
    switch (amount < 1 ? fill : Image::Fill::None) {
    case Image::Fill::LeftToRight: return straight({1, 0});
    case Image::Fill::RightToLeft: return straight({-1, 0});
    case Image::Fill::BottomToTop: return straight({0, 1});
    case Image::Fill::TopToBottom: return straight({0, -1});
    case Image::Fill::Clockwise: return round(1);
    case Image::Fill::CounterClockwise: return round(-1);
    default: return draw(patch);
    }
}

Area FitWithin(const Area& area, Vec2 proportions, Vec2 pivot) {
    // The smaller ratio decides, and the pivot shares out the spare room. A square sprite in 200
    // by 100 becomes 100 by 100, and a pivot of 0.5 leaves 50 on either side.
    const Vec2 size = proportions * std::min(area.width / proportions.x, area.height / proportions.y);
    const Vec2 min = area.Min() + (area.Size() - size) * pivot;
    return Area::FromMinMax(min, min + size);
}

}

ENGINE_DESCRIBE(Image) {
    ENGINE_FIELD(sprite);
    ENGINE_FIELD(fill);
    ENGINE_FIELD(fillAmount);
    ENGINE_FIELD(keepAspect);
    ENGINE_FIELD(borderScale);
    ENGINE_METHOD(SetSprite);
    ENGINE_METHOD(SetFillAmount);
}

float Image::UnitsPerPixel(const Engine::Sprite& shown) const {
    const Ref<Canvas> canvas = Canvas::RootOf(*Owner());
    const Ref<CanvasScaler> scaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr;
    const float reference = scaler ? scaler->ReferencePixelsPerUnit() : CanvasScaler::DefaultPixelsPerUnit;
    // With a reference of 100, a sprite 64 pixels and 0.32 world units wide gives 100 * 0.32 / 64
    // = 0.5 canvas units to a pixel.
    return reference * shown.WorldSize().x / shown.Size().x;
}

LayoutSizes Image::Measure(Axis axis) {
    if (!sprite || !sprite->Texture())
        return {};
    const int i = IndexOf(axis);
    const Vec4 border = sprite->Border() * borderScale;
    // A sliced sprite asks only for its two borders on this axis, since its middle can stretch or
    // vanish. Borders are stored left, bottom, right, top, so `i` and `i + 2` are opposite sides.
    const float pixels = border == Vec4() ? sprite->Size()[i] : border[i] + border[i + 2];
    return {.preferred = pixels * UnitsPerPixel(*sprite)};
}

void Image::Draw(const Painter& painter) {
    Area area = GetRect()->LocalArea();
    if (area.IsEmpty() || (IsFilled() && fillAmount <= 0))
        return;

    const Engine::Sprite* shown = overrideSprite ? overrideSprite.Get() : sprite.Get();
    DrawStyle style = painter.style;
    style.texture = shown ? shown->Texture() : nullptr;
    if (style.texture && keepAspect)
        area = FitWithin(area, shown->Size(), GetRect()->Pivot());

    Vec4 border, uvBorder;
    if (style.texture && shown->Border() != Vec4()) {
        uvBorder = shown->Border() / Vec4(shown->Size(), shown->Size());
        border = shown->Border() * borderScale * UnitsPerPixel(*shown);
        // In too small a rectangle the corners shrink as a whole, so that round ones stay round.
        border /= std::max({1.f, (border.x + border.z) / area.width, (border.y + border.w) / area.height});
    }
    // The four grid lines, from bottom left to top right; v runs downwards, hence 1 at the bottom.
    // Without a border the outer lines coincide in pairs, so only the middle cell has an area and
    // the whole sprite is drawn as one patch.
    const std::array<Patch::Corner, 4> lines{{
        {area.Min(), {0, 1}},
        {area.Min() + Vec2(border.x, border.y), {uvBorder.x, 1 - uvBorder.y}},
        {area.Max() - Vec2(border.z, border.w), {1 - uvBorder.z, uvBorder.w}},
        {area.Max(), {1, 0}},
    }};
    const auto crossing = [&lines](int column, int row) {
        return Patch::Corner{{lines[column].position.x, lines[row].position.y}, {lines[column].uv.x, lines[row].uv.y}};
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Patch::Corner min = crossing(column, row), max = crossing(column + 1, row + 1);
            if (min.position.x < max.position.x && min.position.y < max.position.y)
                ForFilledParts({min, max}, area, fill, fillAmount,
                               [&](const Patch& part) { part.Draw(painter, style, Color()); });
        }
    }
}

}
