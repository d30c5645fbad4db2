#pragma once

#include "engine/storage/StoreBackend.h"

#include <regex>

namespace Testing {

/// The instance whose quantity, level or rarity a key holds, if it is such a key.
inline std::optional<std::string> InstanceOfKey(const std::string& key) {
    static const std::regex instanceKey("(?:STORABLE_(.+_\\d+)_QUANTITY|EQUIPMENT_(.+_\\d+)_(?:LEVEL|RARITY)|"
                                        "(.+_\\d+)_Ability_Level)");
    std::smatch match;
    if (!std::regex_match(key, match, instanceKey))
        return std::nullopt;
    for (std::size_t group = 1; group < match.size(); ++group)
        if (match[group].matched)
            return match[group].str();
    return std::nullopt;
}

/// Whether a saved list names the instance: the content of an equipment or an inventory ("Bow_3,,Scope_7"), the
/// equipped abilities ("Dash_2-0,"), or any other list of a run, such as the cards of a shop.
inline bool IsListed(const Engine::StoreEntries& entries, std::string_view instance) {
    for (const auto& entry : entries) {
        const auto* text = std::get_if<std::string>(&entry.second);
        for (std::string_view rest = text ? std::string_view(*text) : ""; !rest.empty();) {
            const std::string_view field = rest.substr(0, rest.find(','));
            rest.remove_prefix(std::min(field.size() + 1, rest.size()));
            if (field == instance || field.substr(0, field.rfind('-')) == instance)
                return true;
        }
    }
    return false;
}

/// A key that a launch may let go: one of an instance that no saved list names, which nothing can read any more.
inline bool IsForgettable(const Engine::StoreEntries& entries, const std::string& key) {
    const auto instance = InstanceOfKey(key);
    return instance && !IsListed(entries, *instance);
}

}
