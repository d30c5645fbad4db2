/*
 * Turns text into colours and back. `Parse` sends text with a leading '#' to `FromHex` and looks
 * up everything else by name, while the two writers clamp and round each channel to a byte.
 * Unreadable text gives nothing rather than a default colour.
 */
#include "engine/math/Color.h"

#include <charconv>

namespace Engine {

namespace {

constexpr std::pair<std::string_view, Color> NamedColors[] = {
    {"white", Color::White},     {"black", Color::Black}, {"gray", Color::Gray},       {"grey", Color::Gray},
    {"clear", Color::Clear},     {"red", Color::Red},     {"green", Color::Green},     {"blue", Color::Blue},
    {"yellow", Color::Yellow},   {"cyan", Color::Cyan},   {"magenta", Color::Magenta}, {"orange", {1, 0.5f, 0}},
    {"purple", {0.5f, 0, 0.5f}},
};

// Clamps first, so that a channel outside [0, 1] still fits two digits: 1.5 is written as FF.
int ToByte(float channel) {
    return Math::RoundToInt(Math::Clamp01(channel) * 255);
}

}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;

    const size_t digits = text.size() <= 4 ? 1 : 2;
    // Alpha starts at 1, so the forms without an alpha digit come out opaque.
    std::array<float, 4> channels{0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // Parsing stops at the first character that is no hexadecimal digit, so "1G" ends one
        // short and the whole text is refused.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits)
            return std::nullopt;
        // One digit is divided by 15, which equals doubling it: 8 gives 8/15, the same as 88,
        // which is 136/255.
        channels[i] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#'))
        return FromHex(text);
    for (const auto& [name, color] : NamedColors)
        if (name == text)
            return color;
    return std::nullopt;
}

std::string Color::ToHexRgb() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexRgba() const {
    return fmt::format("{}{:02X}", ToHexRgb(), ToByte(a));
}

}
