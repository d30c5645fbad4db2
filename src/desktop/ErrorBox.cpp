#include "desktop/ErrorBox.h"

#include "desktop/Sdl.h"

namespace Desktop {

namespace {

/// Characters in a line of the box: narrow enough for a screen 540 pixels wide in the font that the box draws in.
constexpr std::size_t boxWidth = 48;

/// Where the character of that index begins, or the end of `line` when it is shorter.
std::size_t OffsetOf(std::string_view line, std::size_t characters) {
    std::size_t offset = 0;
    for (; offset < line.size(); ++offset) {
        // The bytes that go on a character of UTF-8 are not counted.
        if ((static_cast<unsigned char>(line[offset]) & 0xc0) != 0x80 && characters-- == 0)
            break;
    }
    return offset;
}

void WrapLine(std::string_view line, std::size_t width, std::string& wrapped) {
    for (std::size_t limit = OffsetOf(line, width); limit < line.size(); limit = OffsetOf(line, width)) {
        if (const std::size_t space = line.rfind(' ', limit); space != std::string_view::npos && space > 0) {
            wrapped.append(line.substr(0, space)).push_back('\n');
            line.remove_prefix(space + 1);
        } else if (const std::size_t slash = line.rfind('/', limit - 1); slash != std::string_view::npos && slash > 0) {
            wrapped.append(line.substr(0, slash + 1)).push_back('\n');
            line.remove_prefix(slash + 1);
        } else {
            wrapped.append(line.substr(0, limit)).push_back('\n');
            line.remove_prefix(limit);
        }
    }
    wrapped.append(line);
}

}

void ShowErrorBox(const std::string& title, const std::string& message) {
    // Needs no SDL_Init, and no window to belong to.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), WrapLines(message, boxWidth).c_str(), nullptr);
}

std::string WrapLines(std::string_view text, std::size_t width) {
    width = std::max<std::size_t>(width, 1);
    std::string wrapped;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        WrapLine(text.substr(0, end), width, wrapped);
        wrapped.push_back('\n');
        text.remove_prefix(end + 1);
    }
    WrapLine(text, width, wrapped);
    return wrapped;
}

}
