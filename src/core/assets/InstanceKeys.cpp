#include "core/assets/InstanceKeys.h"

#include "engine/storage/Store.h"

namespace PavroKit {

using Engine::Store;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::vector<std::string> SavedTexts() {
    std::vector<std::string> texts;
    for (const std::string& key : Store::Keys())
        if (std::string text = Store::GetString(key); !text.empty())
            texts.push_back(std::move(text));
    return texts;
}

/// A digit after the name makes a larger number, unless the name closes its number with "-", as "Dash_2-" in the
/// record "Dash_2-0,".
bool Names(std::string_view text, std::string_view instanceID) {
    const bool closed = instanceID.ends_with('-');
    for (std::size_t at = text.find(instanceID); at != text.npos; at = text.find(instanceID, at + 1))
        if (const std::size_t end = at + instanceID.size(); closed || end == text.size() || !IsDigit(text[end]))
            return true;
    return false;
}

bool IsNamedIn(const std::vector<std::string>& texts, std::string_view instanceID) {
    return std::ranges::any_of(texts, [&](const std::string& text) { return Names(text, instanceID); });
}

/// The id between the form's prefix and suffix, when the key has that form and the id ends in "_" and a number.
std::optional<std::string_view> InstanceOf(std::string_view key, const InstanceKeys::Form& form) {
    if (key.size() <= form.prefix.size() + form.suffix.size() || !key.starts_with(form.prefix) ||
        !key.ends_with(form.suffix))
        return std::nullopt;

    const std::string_view id = key.substr(form.prefix.size(), key.size() - form.prefix.size() - form.suffix.size());
    const std::size_t separator = id.rfind('_');
    if (separator == id.npos || separator == 0 || separator + 1 == id.size() ||
        !std::ranges::all_of(id.substr(separator + 1), IsDigit))
        return std::nullopt;
    return id;
}

}

std::string InstanceKeys::Form::Of(std::string_view instanceID) const {
    return fmt::format("{}{}{}", prefix, instanceID, suffix);
}

bool InstanceKeys::IsNamed(std::string_view instanceID) {
    return IsNamedIn(SavedTexts(), instanceID);
}

void InstanceKeys::Sweep(std::initializer_list<Form> forms) {
    const std::vector<std::string> texts = SavedTexts();
    std::unordered_map<std::string, bool> named;
    for (const std::string& key : Store::Keys()) {
        for (const Form& form : forms) {
            const auto instanceID = InstanceOf(key, form);
            if (!instanceID)
                continue;
            auto [known, isNew] = named.try_emplace(std::string(*instanceID), false);
            if (isNew)
                known->second = IsNamedIn(texts, *instanceID) ||
                                (form.alsoNamedBy && IsNamedIn(texts, form.alsoNamedBy(*instanceID)));
            if (!known->second)
                Store::Delete(key);
            break;
        }
    }
}

}
