#pragma once

namespace Desktop {

/// Tells the player, in a box of its own that waits for them, why the game cannot go on: for when that happens before
/// there is a window to say it in, or in place of one. Does nothing where no box can be shown, as without a display.
void ShowErrorBox(const std::string& title, const std::string& message);

}
