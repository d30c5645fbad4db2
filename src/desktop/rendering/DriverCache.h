#pragma once

namespace Desktop {

/// The driver's copies of the engine's textures or meshes. The engine does not say when one dies, so a copy goes once
/// it has not been drawn for a while, and each copy checks its source's revision in case the address was reused.
template <class Source, class Copy>
class DriverCache {
public:
    Copy& Of(const Source& source) {
        Entry& entry = entries[&source];
        entry.lastUsed = frame;
        return entry.copy;
    }

    void EndFrame() {
        if (++frame % IdleFrames == 0)
            std::erase_if(entries, [this](const auto& entry) { return frame - entry.second.lastUsed > IdleFrames; });
    }

private:
    static constexpr std::uint64_t IdleFrames = 3600;

    struct Entry {
        Copy copy;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<const Source*, Entry> entries;
    std::uint64_t frame = 0;
};

}
