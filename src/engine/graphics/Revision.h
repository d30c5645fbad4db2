#pragma once

namespace Engine {

/// A number that this process has never given out before. It stamps the contents of textures and meshes, and outlives
/// a launch on purpose: a renderer may, too.
inline std::uint64_t NextRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

}
