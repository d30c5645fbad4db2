/*
 * Takes a label's text through three stages: tags are parsed into styled characters, these are
 * arranged into lines, and the arrangement is drawn as textured quads. The first two results are
 * kept. New text discards both, while a change of area, size or spacing shows up as different
 * settings when the arrangement is next asked for. Drawing starts by asking for it, so the glyph
 * and sprite steps can read the chosen font size from the layout.
 */
#include "engine/text/Label.h"

#include "engine/graphics/Material.h"
#include "engine/loop/Global.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

/// How high the middle of an inline sprite lies above the baseline, in font sizes: level with that of a capital.
constexpr float spriteRise = 0.35f;

struct State {
    Event<const Ref<Label>&> onAnyTextChanged;
    TextLayout measuring;
};

void AddQuad(const Painter& painter, const DrawStyle& style, Vec2 min, Vec2 max, Vec2 topLeftUv, Vec2 bottomRightUv,
             const Color& color) {
    painter.list.AddQuad(style, {painter.Vertex({min.x, max.y}, topLeftUv, color),
                                 painter.Vertex(max, {bottomRightUv.x, topLeftUv.y}, color),
                                 painter.Vertex({max.x, min.y}, bottomRightUv, color),
                                 painter.Vertex(min, {topLeftUv.x, bottomRightUv.y}, color)});
}

}

ENGINE_DESCRIBE(Label) {
    ENGINE_FIELD(text);
    ENGINE_FIELD(font);
    ENGINE_FIELD(fontSize);
    ENGINE_FIELD(alignment);
    ENGINE_FIELD(wrap);
    ENGINE_FIELD(autoSize);
    ENGINE_FIELD(minFontSize);
    ENGINE_FIELD(maxFontSize);
    ENGINE_FIELD(lineSpacing);
    ENGINE_FIELD(outline);
    ENGINE_FIELD(outlineColor);
    ENGINE_FIELD(fontMaterial);
    ENGINE_FIELD(maxVisibleCharacters);
    ENGINE_FIELD(faceCamera);
    ENGINE_FIELD(hiddenByMeshes);
    ENGINE_FIELD(sortingOrder);
    type.Method("SetText", [](Label& self, const std::string& newText) { self.SetText(newText); });
}

Event<const Ref<Label>&>& Label::OnAnyTextChanged() {
    return Global<State>().onAnyTextChanged;
}

void Label::SetText(std::string_view newText) {
    if (text == newText)
        return;
    text = newText;
    // Sprite names in here are views into the string that was just overwritten.
    parsed.clear();
    // The settings say nothing of the text, so if they were equal the old lines would be kept,
    // along with their views into the old string.
    arrangedFor.reset();
    InvalidateLayout();
    OnAnyTextChanged().Raise(this);
}

void Label::SetAutoSize(bool enabled) {
    if (autoSize == enabled)
        return;
    // The next text may grow back to the authored size, however small this one had to be.
    maxFontSize = maxFontSize.value_or(fontSize);
    // Must come before the flag changes, while `FontSize` still gives the fitted size. With 36
    // authored and 20 fitted, the maximum becomes 36 and the font size 20.
    fontSize = FontSize();
    // Switching on may leave the settings equal, yet the text now has to be fitted.
    arrangedFor.reset();
    SetAndInvalidate(autoSize, enabled);
}

void Label::SetFontMaterial(const Ref<Engine::Material>& newMaterial) {
    SetAndInvalidate(fontMaterial, newMaterial);
}

const TextLayout& Label::Arrangement() {
    const TextLayout::Settings settings = LayoutSettings();
    // An empty `arrangedFor` differs from all settings, which forces a new arrangement. Without
    // automatic sizing the smallest size equals the largest, so the fitting stops after one pass.
    if (std::exchange(arrangedFor, settings) != settings)
        layout.ArrangeToFit(Parsed(), Glyphs(), settings, autoSize ? minFontSize : settings.fontSize);
    return layout;
}

LayoutSizes Label::Measure(Axis axis) {
    TextLayout::Settings settings = LayoutSettings();
    // The width is that of the unwrapped lines. The height depends on the area's present width, so
    // that has to be settled first.
    settings.wrap &= axis == Axis::Vertical;
    // A scratch layout shared by the labels: using the label's own would leave it out of step with
    // `arrangedFor`.
    TextLayout& measuring = Global<State>().measuring;
    measuring.Arrange(Parsed(), Glyphs(), settings);
    return {.preferred = measuring.Size()[static_cast<int>(axis)]};
}

void Label::Draw(const Painter& painter) {
    DrawStyle style = painter.style;
    // The field spans its reach on both sides of the edge, and this is a share of that whole span:
    // at most 0.85 / 2 = 0.425.
    style.outlineWidth = OutlineWidth() / Typeface::fieldReach / 2;
    if (style.outlineWidth > 0)
        style.outlineColor = fontMaterial ? fontMaterial->GetColor("_OutlineColor") : outlineColor;

    const auto characters = Arrangement().Characters();
    // Blanks count towards the limit too, and a negative limit draws nothing.
    for (const auto& character : characters.first(Math::Clamp(maxVisibleCharacters, 0, std::ssize(characters)))) {
        if (character.code == StyledCharacter::spriteCode)
            DrawSprite(painter, character);
        else if (character.code > ' ')
            DrawGlyph(painter, style, character);
    }
}

void Label::DrawInWorld(DrawList& list, const View& view) {
    const SceneObject& object = *Owner();
    if (!view.Shows(object.Layer()) || Canvas::RootOf(object))
        return;
    Mat4 placement = object.WorldMatrix();
    // The camera's axes replace the object's, which drops its rotation. Its scale has to be put
    // back in; its position stays.
    if (faceCamera) {
        placement[0] = Vec4(view.right * object.WorldScale().x, 0);
        placement[1] = Vec4(view.up * object.WorldScale().y, 0);
    }
    DrawStyle style;
    style.depthTested = hiddenByMeshes;
    list.BeginGroup(sortingOrder, view.DistanceTo(object.Position()));
    Draw({list, placement, Tint(), style});
}

void Label::OnEnabled() {
    Base::OnEnabled();
    SetDrawn(true);
}

void Label::OnDisabled() {
    Base::OnDisabled();
    SetDrawn(false);
}

Typeface& Label::Glyphs() const {
    return font ? font->Glyphs() : Typeface::Default();
}

float Label::OutlineWidth() const {
    // Short of the field's very end, where the outline would have no room left to fade.
    constexpr float widest = Typeface::fieldReach * 0.85f;
    return Math::Clamp(fontMaterial ? fontMaterial->GetFloat("_OutlineWidth") : outline, 0, widest);
}

TextLayout::Settings Label::LayoutSettings() const {
    // Relies on the enum's order, three to a row from the top. `Right` is 5: column 2, row 1,
    // which gives (2, 1) / 2 = (1, 0.5).
    const int place = static_cast<int>(alignment);
    return {.area = GetRect()->LocalArea(),
            .fontSize = autoSize ? maxFontSize.value_or(fontSize) : fontSize,
            .alignment = Vec2(place % 3, 2 - place / 3) / 2.f,
            .wrap = wrap,
            // Keeps the outline of each glyph off the one before it.
            .letterSpacing = OutlineWidth() / 2,
            .lineSpacing = lineSpacing};
}

std::span<const StyledCharacter> Label::Parsed() {
    if (parsed.empty())
        ParseRichText(text, parsed);
    return parsed;
}

void Label::DrawGlyph(const Painter& painter, DrawStyle& style, const TextLayout::Character& character) const {
    const Typeface::Picture& picture = Glyphs().PictureOf(character.code, character.bold);
    if (!picture.texture)
        return;
    style.texture = picture.texture;
    const float size = layout.FontSize() * character.scale;
    // A tag's colour keeps its own alpha, scaled by the label's: 0.5 in a label at 0.5 gives 0.25.
    const Engine::Color paint = character.color ? character.color->WithAlpha(character.color->a * Alpha()) : Color();
    AddQuad(painter, style, character.origin + picture.quad.Min() * size, character.origin + picture.quad.Max() * size,
            picture.topLeftUv, picture.bottomRightUv, paint);
}

void Label::DrawSprite(const Painter& painter, const TextLayout::Character& character) const {
    const Ref<Sprite> sprite = InlineSprites::Find(character.spriteName, character.spriteIndex);
    if (!sprite || !sprite->Texture())
        return;
    DrawStyle style = painter.style;
    style.texture = sprite->Texture();
    const float size = layout.FontSize() * character.scale;
    const Vec2 centre = character.origin + Vec2(character.box.width / 2, spriteRise * size);
    // The longer side fills the box: in a box 46 wide, a sprite of 64 by 32 is drawn 46 by 23.
    const Vec2 half = sprite->Size() / std::max(sprite->Size().x, sprite->Size().y) * (character.box.width / 2);
    AddQuad(painter, style, centre - half, centre + half, {0, 0}, {1, 1}, Engine::Color::White.WithAlpha(Alpha()));
}

}
