#pragma once

#include "engine/math/Geometry.h"
#include "engine/text/RichText.h"

namespace Engine {

class Typeface;

/// Where the lines and characters of a text lie in an area, with y up.
class TextLayout {
public:
    struct Settings {
        Area area;
        float fontSize = 0;
        /// The point of the area that the text leans to: (0, 0) is its bottom left, (1, 1) its top right.
        Vec2 alignment;
        bool wrap = true;
        /// Room added after each character, in font sizes.
        float letterSpacing = 0;
        /// A factor on the distance between lines.
        float lineSpacing = 1;

        bool operator==(const Settings&) const = default;
    };

    struct Character : StyledCharacter {
        /// The pen on the baseline.
        Vec2 origin;
        /// From the pen to the next one, and from the font's descent to its ascent.
        Area box;
    };

    /// Blanks at which it wraps, and the break that ends it, belong to a line but add nothing to its width.
    struct Line {
        int firstCharacter = 0;
        int characterCount = 0;
        float width = 0;
        /// Its largest character's.
        float fontSize = 0;
    };

    void Arrange(std::span<const StyledCharacter> text, Typeface& typeface, const Settings& settings);
    /// The same at the largest font size from `smallest` up to the settings' own at which the text fits its area, and
    /// no word is split.
    void ArrangeToFit(std::span<const StyledCharacter> text, Typeface& typeface, Settings settings, float smallest);

    std::span<const Character> Characters() const { return characters; }
    std::span<const Line> Lines() const { return lines; }
    /// The room that the text takes.
    Vec2 Size() const { return size; }
    float FontSize() const { return fontSize; }

private:
    /// Sets the characters from `first` on side by side, until the line is full.
    Line FillLine(int first, Typeface& typeface, const Settings& settings);
    void PlaceLines(const Typeface& typeface, const Settings& settings);

    std::vector<Character> characters;
    std::vector<Line> lines;
    Vec2 size;
    float fontSize = 0;
    bool splitsWord = false;
};

}
