#pragma once

#include <string_view>

namespace Engine {

/// Puts a problem that leaves the game with nothing sensible to show, such as a scene that content asks for and that
/// is not there, in front of everything, in words, so that the player is not left waiting on a screen that never
/// changes. It stays for the rest of the launch; each further problem is added below the last. The caller logs it.
class ErrorScreen {
public:
    static void Show(std::string_view problem);
    /// Its text so far; empty while it has not been shown.
    static std::string_view Text();
};

}
