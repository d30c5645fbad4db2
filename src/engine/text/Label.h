#pragma once

#include "engine/object/Event.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Font;
class Material;
class Sprite;

/// Rich text (see `ParseRichText`) in a rectangle. Below a canvas it is one of its graphics; anywhere else it stands in
/// the world by itself, and its font size is in world units.
class Label final : public Graphic, public LayoutSource, public Drawable {
    ENGINE_TYPE(Label, Graphic);

public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    /// Raised with any label whose text has become another.
    static Event<const Ref<Label>&>& OnAnyTextChanged();

    /// With its tags.
    const std::string& Text() const { return text; }
    void SetText(std::string_view newText);

    /// While it sizes itself, the size that it chose.
    float FontSize() { return autoSize ? Arrangement().FontSize() : fontSize; }
    void SetFontSize(float size) { SetAndInvalidate(fontSize, size); }

    /// Whether it shrinks its text to fit. Switching this off keeps the size that it chose.
    bool AutoSizes() const { return autoSize; }
    void SetAutoSize(bool enabled);

    bool Wraps() const { return wrap; }
    void SetWrap(bool enabled) { SetAndInvalidate(wrap, enabled); }

    /// Later characters keep their places, but are not drawn.
    int MaxVisibleCharacters() const { return maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count) { maxVisibleCharacters = count; }

    /// Its "_OutlineColor" and "_OutlineWidth" stand in for the label's own outline.
    const Ref<Engine::Material>& FontMaterial() const { return fontMaterial; }
    void SetFontMaterial(const Ref<Engine::Material>& newMaterial);

    /// The lines and characters as they are now, in the label's own space.
    const TextLayout& Arrangement();

    LayoutSizes Measure(Axis axis) override;
    void Draw(const Painter& painter) override;
    void DrawInWorld(DrawList& list, const View& view) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Typeface& Glyphs() const;
    /// In font sizes.
    float OutlineWidth() const;
    TextLayout::Settings LayoutSettings() const;
    std::span<const StyledCharacter> Parsed();
    void DrawGlyph(const Painter& painter, DrawStyle& style, const TextLayout::Character& character) const;
    void DrawSprite(const Painter& painter, const TextLayout::Character& character) const;

    std::string text;
    /// None is the default font.
    Ref<Font> font;
    float fontSize = 36;
    Alignment alignment = Alignment::Center;
    bool wrap = true;
    bool autoSize = false;
    /// The range of the automatic size. Without a maximum, that is the font size.
    float minFontSize = 12;
    std::optional<float> maxFontSize;
    float lineSpacing = 1;
    /// In font sizes, up to `Typeface::fieldReach`.
    float outline = 0;
    Engine::Color outlineColor = Engine::Color::Black;
    Ref<Engine::Material> fontMaterial;
    int maxVisibleCharacters = std::numeric_limits<int>::max();

    // For a label that is on no canvas.
    bool faceCamera = false;
    bool hiddenByMeshes = false;
    int sortingOrder = 0;

    /// Empty until it is needed.
    std::vector<StyledCharacter> parsed;
    TextLayout layout;
    std::optional<TextLayout::Settings> arrangedFor;
};

}
