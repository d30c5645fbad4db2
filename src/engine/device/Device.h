#pragma once

#include <filesystem>

namespace Engine {

/// Facts about the machine that the game runs on.
class Device {
public:
    /// 32 hexadecimal digits, drawn at random when first asked for and kept in the store. They tell installations apart
    /// and say nothing about the machine.
    static std::string Identifier();

    // The names, sorted, of what lies directly in a folder; none for a folder that is missing or unreadable.
    static std::vector<std::string> FoldersIn(const std::filesystem::path& folder);
    static std::vector<std::string> FilesIn(const std::filesystem::path& folder);
};

}
