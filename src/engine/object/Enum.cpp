#include "engine/object/Enum.h"

namespace Engine::Detail {

EnumNames::EnumNames(std::string_view printedCandidates) {
    // "... [values = <(Side)-1, Side::Left, Side::Right, (Side)2, ...>]": what ends in a number has no name.
    std::string_view rest = printedCandidates.substr(printedCandidates.find("= <") + 3);
    rest = rest.substr(0, rest.rfind('>'));
    for (int index = 0; index < candidateCount; ++index) {
        const std::string_view printed = rest.substr(0, rest.find(", "));
        rest.remove_prefix(std::min(rest.size(), printed.size() + 2));

        const auto separator = printed.find_last_of(":)");
        if (separator == std::string_view::npos || printed[separator] != ':')
            continue;
        // In a narrow enumeration the large candidates wrap round to values that were seen already.
        if (const auto name = printed.substr(separator + 1); !Find(name))
            entries.emplace_back(name, Candidate(index));
    }
}

std::optional<int> EnumNames::Find(std::string_view name) const {
    for (const auto& [entryName, value] : entries)
        if (entryName == name)
            return value;
    return std::nullopt;
}

std::string EnumNames::NameOf(int value) const {
    for (const auto& [name, entryValue] : entries)
        if (entryValue == value)
            return std::string(name);
    return std::to_string(value);
}

std::string EnumNames::List() const {
    std::string list;
    for (const auto& [name, value] : entries)
        list.append(list.empty() ? "" : ", ").append(name);
    return list;
}

}
