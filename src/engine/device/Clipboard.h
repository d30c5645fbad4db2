#pragma once

namespace Engine {

/// What the game has copied for the player. With a window it goes to the system's clipboard too.
class Clipboard {
public:
    static void Copy(std::string_view text);
    /// The text last copied in this launch.
    static const std::string& Text();

    /// The window passes every copied text on through `copyToSystem`.
    static void Connect(std::function<void(const std::string& text)> copyToSystem);
};

}
