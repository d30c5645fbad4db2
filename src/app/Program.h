#pragma once

namespace Engine {
struct UnsavedAtClose;
}

namespace Pavro {

/// Does what the command line asks, and gives the exit code: 0 for success, 1 for a failure and 2 for a bad flag. A
/// game whose save could not be written as it closed has failed too; in a window, a box tells the player so.
int RunProgram(int argc, const char* const* argv);

/// What the player is told when the game could not write its save as it closed.
std::string UnsavedMessage(const Engine::UnsavedAtClose& unsaved);

}
