/*
 * Runs a table of texts through WrapLines and compares the results, covering spaces, slashes, line
 * breaks already in the text, multi-byte letters and an empty text.
 */
#include "desktop/ErrorBox.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorBox, LongLinesBreakAtSpacesThenAtSlashesThenAnywhere) {
    const struct {
        std::string_view text;
        std::size_t width;
        std::string_view wrapped;
    } cases[] = {
        {"short enough", 12, "short enough"},
        {"the save is in use", 10, "the save\nis in use"},
        {"first line\nand a second one", 10, "first line\nand a\nsecond one"},
        {"/home/player/.local/share/pavro/save.db", 16, "/home/player/\n.local/share/\npavro/save.db"},
        {"Cannot open /home/player/.local/save.db: in use", 20, "Cannot open\n/home/player/.local/\nsave.db: in use"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        // Counted in characters, and never cut inside one.
        {"éééé ééé", 4, "éééé\nééé"},
        {"éééééé", 4, "éééé\néé"},
        {"", 10, ""},
        {"abc", 0, "a\nb\nc"},
    };
    // The space at a break is dropped, while a slash stays at the end of its line. A width of 0
    // still takes one character a line, so the wrapping always moves on.
    for (const auto& [text, width, wrapped] : cases)
        EXPECT_EQ(Desktop::WrapLines(text, width), wrapped) << text;
}

}
