/*
 * Breaks styled characters into lines and places them in an area. Lines are first filled from x =
 * 0 and only then moved into place, because alignment needs the width of each line and the height
 * of them all. Fitting repeats the whole arrangement at several sizes, and the last one run is the
 * one that stays.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Typeface.h"

namespace Engine {

namespace {

// A text must fit an area that was sized from its own measure, whatever the rounding on the way.
constexpr float tolerance = 1.0001f;
constexpr float spriteAdvance = 1.15f;
constexpr int fittingSteps = 8;

bool IsBlank(char32_t code) {
    return code <= ' ';
}

float AdvanceOf(const StyledCharacter& character, Typeface& typeface) {
    if (character.code == StyledCharacter::spriteCode)
        return spriteAdvance;
    if (character.code == '\t')
        return 4 * typeface.Advance(' ', false);
    return character.code < ' ' ? 0 : typeface.Advance(character.code, character.bold);
}

}

void TextLayout::Arrange(std::span<const StyledCharacter> text, Typeface& typeface, const Settings& settings) {
    fontSize = settings.fontSize;
    splitsWord = false;
    characters.clear();
    for (const StyledCharacter& character : text)
        characters.push_back({character, {}, {}});

    lines.clear();
    // A line takes at least one character, so the loop moves on each time. Text that ends in a
    // line break gets no empty line after it.
    for (int first = 0; first < std::ssize(characters); first += lines.back().characterCount)
        lines.push_back(FillLine(first, typeface, settings));
    PlaceLines(typeface, settings);
}

void TextLayout::ArrangeToFit(std::span<const StyledCharacter> text, Typeface& typeface, Settings settings,
                              float smallest) {
    const auto fitsAt = [&](float candidate) {
        settings.fontSize = candidate;
        Arrange(text, typeface, settings);
        return !splitsWord && size.x <= settings.area.width * tolerance && size.y <= settings.area.height * tolerance;
    };

    float tooLarge = settings.fontSize;
    if (fitsAt(tooLarge) || smallest >= tooLarge)
        return;
    // Halves the range between a size assumed to fit and one known not to. From 12 to 36, eight
    // halvings leave a gap of 24 / 256, about 0.09.
    for (int step = 0; step < fittingSteps; ++step) {
        const float middle = (smallest + tooLarge) / 2;
        (fitsAt(middle) ? smallest : tooLarge) = middle;
    }
    // The last size tried may have been too large. If none of them fitted, this is the original
    // minimum, even where the text spills over.
    fitsAt(smallest);
}

TextLayout::Line TextLayout::FillLine(int first, Typeface& typeface, const Settings& settings) {
    Line line{.firstCharacter = first};
    std::optional<Line> upToLastBlank;
    float pen = 0;
    for (Character& character : std::span(characters).subspan(first)) {
        const float characterSize = fontSize * character.scale;
        if (character.position)
            pen = *character.position * settings.area.width;
        character.origin.x = pen;
        character.box.width = AdvanceOf(character, typeface) * characterSize;
        const float right = pen + character.box.width;

        const bool blank = IsBlank(character.code);
        // Blanks may hang over the edge, and a line's first character stays however wide it is.
        if (settings.wrap && !blank && line.characterCount > 0 && right > settings.area.width * tolerance) {
            splitsWord |= !upToLastBlank;
            // Characters after the last blank already have an x, which filling the next line
            // overwrites.
            return upToLastBlank.value_or(line);
        }

        ++line.characterCount;
        line.fontSize = std::max(line.fontSize, characterSize);
        // Comes after the count and the size are updated, so an empty line still has a height.
        if (character.code == '\n')
            break;
        if (blank)
            upToLastBlank = line;
        else
            line.width = std::max(line.width, right);
        pen = right + settings.letterSpacing * characterSize;
    }
    return line;
}

void TextLayout::PlaceLines(const Typeface& typeface, const Settings& settings) {
    const float lineHeight = typeface.Ascent() + typeface.Descent();
    size = {0, 0};
    for (const Line& line : lines) {
        size.x = std::max(size.x, line.width);
        // Two lines of size 20, with a line height of 1.25 and a spacing of 1.5, take 37.5 + 25 =
        // 62.5.
        size.y += line.fontSize * lineHeight * (&line == &lines.back() ? 1 : settings.lineSpacing);
    }

    const Area& area = settings.area;
    // Aligned to the top, this is the area's upper edge; to the bottom, it lies `size.y` above the
    // lower one.
    float top = area.y + size.y + (area.height - size.y) * settings.alignment.y;
    for (const Line& line : lines) {
        const Vec2 start(area.x + (area.width - line.width) * settings.alignment.x,
                         top - line.fontSize * typeface.Ascent());
        for (Character& character : std::span(characters).subspan(line.firstCharacter, line.characterCount)) {
            const float characterSize = fontSize * character.scale;
            character.origin += start;
            character.box.x = character.origin.x;
            character.box.y = character.origin.y - typeface.Descent() * characterSize;
            character.box.height = lineHeight * characterSize;
        }
        top -= line.fontSize * lineHeight * settings.lineSpacing;
    }
}

}
