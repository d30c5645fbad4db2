#pragma once

namespace Engine {

inline constexpr int LayerCount = 32;

/// A set of layers, one bit for each.
struct LayerMask {
    uint32_t bits = 0;

    static const LayerMask All, None;

    /// The mask of just that layer; empty for a number that is no layer.
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < LayerCount ? 1u << layer : 0u}; }

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }

    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

inline constexpr LayerMask LayerMask::All{~0u};
inline constexpr LayerMask LayerMask::None{0};

}
