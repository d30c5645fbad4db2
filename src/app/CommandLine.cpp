/*
 * Turns the command line into Options, or into an exit code when the program should stop. Values
 * with a form of their own go through callbacks that throw CLI11 validation errors, and the single
 * catch in ParseCommandLine handles these together with the library's own errors.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace Pavro {

namespace {

constexpr int BadUsage = 2;
constexpr int LargestSide = 8192;

// Splits at the first x and parses each half strictly: "1280x720" gives {1280, 720}. "1280" fails
// on an empty second half, and "1x2x3" fails because "2x3" is not read to its end.
Engine::Vec2Int ParseSize(std::string_view text) {
    const auto side = [](std::string_view digits) {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
        // Three separate failures: no number or one too large for an int, characters left over
        // such as a trailing space, and a value out of range. A minus sign parses, but then falls
        // below 1.
        if (error != std::errc() || end != digits.end() || value < 1 || value > LargestSide)
            throw CLI::ValidationError("--size", fmt::format("expected WxH, each from 1 to {}", LargestSide));
        return value;
    };
    const std::size_t cross = text.find('x');
    return {side(text.substr(0, cross)), side(cross == text.npos ? "" : text.substr(cross + 1))};
}

/// Any number that fits a seed, and nothing else: no sign, no spaces, no empty text.
std::uint64_t ParseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    // For an unsigned type from_chars takes no minus sign, and it reports a number beyond 64 bits
    // as an error instead of wrapping round.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), seed);
    if (text.empty() || error != std::errc() || end != text.end())
        throw CLI::ValidationError(
            "--seed", fmt::format("expected a whole number from 0 to {}", std::numeric_limits<std::uint64_t>::max()));
    return seed;
}

}

std::variant<Options, int> ParseCommandLine(int argc, const char* const* argv) {
    // The parser writes into this object through references, so it has to exist before the options
    // are added. Whatever is not given keeps its default, and seed and frames stay empty.
    Options options;
    CLI::App parser("A wave-survivor game and a tile puzzle.", "pavro");
    parser.add_option("--content", options.contentFolder, "The content folder (default: the game's own)")
        ->option_text("DIR");
    parser
        .add_option_function<std::string>(
            "--save",
            [&](const std::string& path) {
                // Taken for the default, an empty name would play on the usual save without a word.
                if (path.empty())
                    throw CLI::ValidationError("--save", "expected the name of a file, not an empty one");
                options.saveFile = path;
            },
            "The save file (default: pavro/save.db in the user's data directory)")
        ->option_text("FILE");
    parser.add_option("--scene", options.scene, "Start in this scene instead of the first")->option_text("NAME");
    parser
        .add_option_function<std::string>(
            "--seed", [&](const std::string& text) { options.seed = ParseSeed(text); }, "Seed the random numbers")
        ->option_text("N");
    // The range starts at 1, so 0 or a negative count is refused as bad usage.
    parser.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()))
        ->option_text("N");
    parser
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.size = ParseSize(text); },
            fmt::format("The size of the window (default: {}x{})", options.size.x, options.size.y))
        ->option_text("WxH");
    parser.add_flag("--headless", options.headless, "No window: frames of 1/60 s, as fast as they compute");
    parser.add_option("--screenshot", options.screenshotFile, "Write the window's last frame as a PNG file")
        ->option_text("FILE");
    parser.add_flag("--check-content", options.checkContent, "Load every content file, report every problem and quit");

    try {
        parser.parse(argc, argv);
        // Checked here rather than declared, which would print the rule beside the option's name in the help.
        if (options.headless && !options.screenshotFile.empty())
            throw CLI::ExcludesError("--screenshot", "--headless: a screenshot is taken of the window");
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives as a ParseError, but with exit code 0. The library has a
        // different code for each kind of mistake; all of them become 2 here. The call to exit
        // also prints the help or the complaint.
        return parser.exit(error) == 0 ? 0 : BadUsage;
    }
    return options;
}

}
