#pragma once

namespace Engine {

/// The 32-bit FNV-1a hash of a text. Saves hold these, so it must never change. It never gives -1, which callers use
/// for "no name".
constexpr int StringHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char byte : text)
        hash = (hash ^ static_cast<uint8_t>(byte)) * 16777619u;
    const int result = static_cast<int>(hash);
    return result == -1 ? -2 : result;
}

}
