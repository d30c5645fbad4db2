#pragma once

namespace Pavro {

/// Why a launch cannot start in that scene, or nothing when it can; a scene that does not exist is left to the launch
/// to report. Reads the content of the current launch.
///
/// A level's scene runs only as the level that the game opened, and a daily challenge's only for the day that it was
/// opened for: started directly, a level waits for ever and a challenge never ends.
std::optional<std::string> WhyNotFirstScene(std::string_view scene);

}
