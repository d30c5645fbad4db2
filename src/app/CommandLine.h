#pragma once

#include "engine/device/Screen.h"

namespace Pavro {

/// What the program was asked to do. An empty text stands for the default.
struct Options {
    std::string contentFolder;
    std::string saveFile;
    std::string scene;
    std::optional<std::uint64_t> seed;
    std::optional<int> frames;
    bool headless = false;
    bool checkContent = false;
    Engine::Vec2Int size = Engine::Screen::DefaultSize;
    std::string screenshotFile;
};

/// The options, or the exit code once help or a complaint has been printed.
std::variant<Options, int> ParseCommandLine(int argc, const char* const* argv);

}
