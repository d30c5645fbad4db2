/*
 * Gives a test a folder of its own on disk, created with the object and deleted with it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Testing {

/// An empty folder that is removed, with whatever was put in it, when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string name = std::filesystem::temp_directory_path() / "pavro-test-XXXXXX";
        // mkdtemp writes the unique name over the X characters, so it needs a mutable buffer.
        if (!mkdtemp(name.data()))
            throw std::runtime_error("Cannot create " + name);
        path = name;
    }
    // A copy would delete the same folder a second time, while the other still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { std::filesystem::remove_all(path); }

    const std::filesystem::path& Path() const { return path; }

    void Write(const std::string& name, std::string_view bytes) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << bytes;
    }

    std::string Read(const std::string& name) const {
        // A missing file reads as an empty string.
        std::ifstream file(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

private:
    std::filesystem::path path;
};

}
