/*
 * Lists the names in a folder and keeps a random identifier for the installation in the store.
 */
#include "engine/device/Device.h"

#include "engine/storage/Store.h"

#include <random>

namespace Engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view identifierKey = "ENGINE_INSTALLATION_ID";

std::vector<std::string> NamesIn(const fs::path& folder, fs::file_type type) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != end(entry); entry.increment(error)) {
        // An entry whose status cannot be read gets its own error, so it is skipped without ending
        // the listing. The status follows links, so a link to a folder counts as a folder.
        std::error_code brokenLink;
        if (entry->status(brokenLink).type() == type)
            names.push_back(entry->path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

}

std::string Device::Identifier() {
    if (!Store::Has(identifierKey)) {
        // Not from `Random`, or every seeded launch would draw the same one.
        std::random_device draw;
        // Four draws of 32 bits, each padded to 8 digits, give the 32 digits.
        Store::SetString(identifierKey, fmt::format("{:08x}{:08x}{:08x}{:08x}", draw(), draw(), draw(), draw()));
    }
    return Store::GetString(identifierKey);
}

std::vector<std::string> Device::FoldersIn(const fs::path& folder) {
    return NamesIn(folder, fs::file_type::directory);
}

std::vector<std::string> Device::FilesIn(const fs::path& folder) {
    return NamesIn(folder, fs::file_type::regular);
}

}
