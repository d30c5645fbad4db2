#pragma once

namespace Desktop {

/// Tells the player, in a box of its own that waits for them, why the game cannot go on: for when that happens before
/// there is a window to say it in, or in place of one. Does nothing where no box can be shown, as without a display.
/// The message is wrapped, so that it fits on a narrow screen.
void ShowErrorBox(const std::string& title, const std::string& message);

/// Breaks each line of `text` that is longer than `width` characters: after its last space within the width, or else
/// after its last slash, as in a path, or else at the width. A box draws every line whole, however narrow the screen.
std::string WrapLines(std::string_view text, std::size_t width);

}
