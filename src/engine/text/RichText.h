#pragma once

#include "engine/math/Color.h"

namespace Engine {

/// One character of a text, with the style that the tags before it gave it.
struct StyledCharacter {
    /// What an inline sprite counts as.
    static constexpr char32_t spriteCode = 0xFFFC;

    char32_t code = 0;
    /// The byte at which it, or its sprite tag, begins in the source.
    std::size_t sourceOffset = 0;
    /// None leaves it the label's colour.
    std::optional<Color> color;
    float scale = 1;
    bool bold = false;
    /// Where it starts, as a share of the area's width; none follows the character before it.
    std::optional<float> position;
    /// Points into the source; empty for anything but an inline sprite.
    std::string_view spriteName;
    int spriteIndex = 0;
};

/// Replaces `characters` with those of `source`, which may hold `<b>`, `<color=#f80>`, `<size=80%>`, `<pos=25%>` and
/// `<sprite="name" index=0>`. Tags nest and need not be closed; anything else in angle brackets is plain text.
void ParseRichText(std::string_view source, std::vector<StyledCharacter>& characters);

}
