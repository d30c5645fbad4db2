#pragma once

#include <gtest/gtest.h>
#include <string>

namespace Testing {

/// The size of a page of a save file.
constexpr std::size_t savePageSize = 4096;

/// The place in the bytes of a save file of the leaf page that holds `key`: a page of the table that holds entries, and
/// not only keys that lead to other pages.
inline std::size_t LeafHolding(const std::string& file, std::string_view key) {
    for (std::size_t at = file.find(key); at != std::string::npos; at = file.find(key, at + 1)) {
        const std::size_t page = at - at % savePageSize;
        // The header of the first page comes after the file's own.
        if (file[page == 0 ? 100 : page] == 0x0a)
            return page;
    }
    ADD_FAILURE() << "no leaf holds " << key;
    return 0;
}

}
