#include "core/assets/InstanceKeys.h"

#include "engine/loop/Global.h"
#include "engine/object/Event.h"
#include "engine/storage/Store.h"

namespace PavroKit {

using Engine::Store;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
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

/// Where the saved texts hold "_" and a number, by that number. An id ends in one, so only the places of its own
/// number can name it: finding one costs a look at a few places, not a reading of every text. Kept up to date as the
/// texts change.
class NumberIndex : public std::enable_shared_from_this<NumberIndex> {
public:
    bool IsNamed(std::string_view instanceID) {
        Build();
        const bool closed = instanceID.ends_with('-');
        const std::string_view id = closed ? instanceID.substr(0, instanceID.size() - 1) : instanceID;
        const std::size_t separator = id.rfind('_');
        const std::string_view number = separator == id.npos ? "" : id.substr(separator + 1);
        if (number.empty() || !std::ranges::all_of(number, IsDigit))
            return IsNamedAnywhere(instanceID);

        const auto places = byNumber.find(Hash(number));
        if (places == byNumber.end())
            return false;
        return std::ranges::any_of(places->second, [&](const Place& place) {
            const std::string& text = *place.text;
            // The number in the text is as long as the id's, and the name comes before it; an open id is never
            // followed by a digit, since the number in the text is all of the digits there.
            return place.end - place.separator == number.size() + 1 && place.separator >= separator &&
                   text.compare(place.separator - separator, id.size(), id) == 0 &&
                   (!closed || (place.end < text.size() && text[place.end] == '-'));
        });
    }

private:
    struct Place {
        /// The text, as the index keeps it.
        const std::string* text;
        /// Where its "_" and the number after it lie.
        std::size_t separator;
        std::size_t end;
    };

    static std::size_t Hash(std::string_view number) { return std::hash<std::string_view>()(number); }

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return Hash(text); }
    };

    /// Each "_" followed by digits, with all of them.
    template <class Visit>
    static void ForEachNumber(const std::string& text, Visit visit) {
        for (std::size_t at = text.find('_'); at != text.npos && at + 1 < text.size(); at = text.find('_', at + 1)) {
            std::size_t end = at + 1;
            while (end < text.size() && IsDigit(text[end]))
                ++end;
            if (end > at + 1)
                visit(at, end);
        }
    }

    void Build() {
        if (built)
            return;
        built = true;
        texts.clear();
        byNumber.clear();
        for (const std::string& key : Store::Keys())
            Add(key);
        if (std::exchange(watching, true))
            return;
        // The store may end before or after the index, as the launch ends.
        Store::OnTextChanged().Add([index = shared_from_this()](std::optional<std::string_view> key) {
            if (!key)
                index->built = false;
            else if (index->built)
                index->Changed(*key);
        });
    }

    void Changed(std::string_view key) {
        if (const auto text = texts.find(key); text != texts.end()) {
            ForEachNumber(text->second, [&](std::size_t at, std::size_t end) {
                auto& places = byNumber[Hash(std::string_view(text->second).substr(at + 1, end - at - 1))];
                std::erase_if(places, [&](const Place& place) { return place.text == &text->second; });
            });
            texts.erase(text);
        }
        Add(key);
    }

    void Add(std::string_view key) {
        std::string value = Store::GetString(key);
        if (value.find('_') == value.npos)
            return;
        const std::string& text = texts.emplace(key, std::move(value)).first->second;
        ForEachNumber(text, [&](std::size_t at, std::size_t end) {
            byNumber[Hash(std::string_view(text).substr(at + 1, end - at - 1))].push_back({&text, at, end});
        });
    }

    /// For an id that does not end in a number, which no holder makes.
    bool IsNamedAnywhere(std::string_view instanceID) const {
        for (const std::string& key : Store::Keys())
            if (Names(Store::GetString(key), instanceID))
                return true;
        return false;
    }

    bool built = false;
    bool watching = false;
    /// The texts that hold a "_", by key; their places in them stay put while they are held.
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> texts;
    std::unordered_map<std::size_t, std::vector<Place>> byNumber;
};

struct IndexState {
    std::shared_ptr<NumberIndex> index = std::make_shared<NumberIndex>();
};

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
    return Engine::Global<IndexState>().index->IsNamed(instanceID);
}

void InstanceKeys::Sweep(std::initializer_list<Form> forms) {
    std::unordered_map<std::string, bool> named;
    for (const std::string& key : Store::Keys()) {
        for (const Form& form : forms) {
            const auto instanceID = InstanceOf(key, form);
            if (!instanceID)
                continue;
            auto [known, isNew] = named.try_emplace(std::string(*instanceID), false);
            if (isNew)
                known->second = IsNamed(*instanceID) || (form.alsoNamedBy && IsNamed(form.alsoNamedBy(*instanceID)));
            if (!known->second)
                Store::Delete(key);
            break;
        }
    }
}

}
