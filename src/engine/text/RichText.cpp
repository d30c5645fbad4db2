/*
 * Turns tagged text into styled characters in one pass from front to back. A recognised tag
 * changes the styles that are open, or adds a sprite; one that is not recognised stays in the text
 * as ordinary characters. Each new character is stamped with the styles open at that moment.
 * Sprite names are views into the source, which therefore has to outlive the result unchanged.
 */
#include "engine/text/RichText.h"

#include "engine/text/Format.h"

namespace Engine {

namespace {

constexpr float largestShare = 100;

/// The values of the open tags of one kind. Beyond its depth, a new value replaces the innermost one.
template <class Value>
class TagStack {
public:
    bool Push(const std::optional<Value>& value) {
        if (value) {
            // With nine nested sizes the ninth overwrites the eighth, and closing it uncovers the
            // seventh.
            depth = std::min(depth + 1, values.size());
            values[depth - 1] = *value;
        }
        return value.has_value();
    }

    void Pop() { depth -= depth > 0; }
    std::optional<Value> Top() const { return depth > 0 ? std::optional(values[depth - 1]) : std::nullopt; }

private:
    std::array<Value, 8> values{};
    std::size_t depth = 0;
};

bool Skip(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

std::string_view Unquoted(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
}

/// "80%" gives 0.8.
std::optional<float> ParseShare(std::string_view text) {
    const auto percent = text.ends_with('%') ? Format::ParseFloat(text.substr(0, text.size() - 1)) : std::nullopt;
    // Negated so that NaN is refused as well. The limit is 10000%, a share of 100.
    if (!percent || !(*percent >= 0 && *percent <= largestShare * 100))
        return std::nullopt;
    return *percent / 100;
}

class Parser {
public:
    Parser(std::string_view source, std::vector<StyledCharacter>& characters)
        : source(source), characters(characters) {}

    void Run() {
        while (offset < source.size()) {
            if (source[offset] == '<' && ReadTag())
                continue;
            // Records the offset, so it has to come before `Next` moves that on.
            StyledCharacter& character = AddCharacter();
            character.code = Utf8::Next(source, offset);
        }
    }

private:
    bool ReadTag() {
        // Stopping at '<' as well leaves the first bracket of "a < <b>" plain and lets the second
        // open a tag.
        const std::size_t end = source.find_first_of("<>", offset + 1);
        if (end == std::string_view::npos || source[end] != '>' || !Apply(source.substr(offset + 1, end - offset - 1)))
            return false;
        // Moved only now, so that a sprite records where its tag begins, and a refused tag is read
        // again as text.
        offset = end + 1;
        return true;
    }

    bool Apply(std::string_view tag) {
        if (tag == "b")
            return bold.Push(true);
        if (Skip(tag, "color="))
            return colors.Push(Color::Parse(Unquoted(tag)));
        if (Skip(tag, "size="))
            return scales.Push(ParseShare(tag));
        if (Skip(tag, "sprite=\""))
            return AddSprite(tag);
        // Kept off the stacks: it holds for the next character alone and needs no closing tag.
        if (Skip(tag, "pos=")) {
            const auto share = ParseShare(tag);
            if (share)
                position = share;
            return share.has_value();
        }

        if (tag == "/b")
            bold.Pop();
        else if (tag == "/color")
            colors.Pop();
        else if (tag == "/size")
            scales.Pop();
        else
            return false;
        return true;
    }

    /// `rest` is what follows the opening quote.
    bool AddSprite(std::string_view rest) {
        const std::size_t quote = rest.find('"');
        if (quote == std::string_view::npos)
            return false;
        const std::string_view name = rest.substr(0, quote);
        rest.remove_prefix(quote + 1);
        Skip(rest, ",");
        rest = Format::Trim(rest);

        // No index means 0. Leftovers that do not read as an index refuse the whole tag, and do so
        // before a character is added.
        std::optional<int> index = 0;
        if (!rest.empty())
            index = Skip(rest, "index=") ? Format::ParseInt(rest) : std::nullopt;
        if (!index || *index < 0)
            return false;

        StyledCharacter& sprite = AddCharacter();
        sprite.code = StyledCharacter::spriteCode;
        sprite.spriteName = name;
        sprite.spriteIndex = *index;
        return true;
    }

    StyledCharacter& AddCharacter() {
        StyledCharacter& character = characters.emplace_back();
        character.sourceOffset = offset;
        character.color = colors.Top();
        character.scale = scales.Top().value_or(1);
        // Only `true` is ever pushed, so it is enough that a value is there.
        character.bold = bold.Top().has_value();
        character.position = std::exchange(position, std::nullopt);
        return character;
    }

    std::string_view source;
    std::vector<StyledCharacter>& characters;
    std::size_t offset = 0;
    TagStack<bool> bold;
    TagStack<Color> colors;
    TagStack<float> scales;
    std::optional<float> position;
};

}

void ParseRichText(std::string_view source, std::vector<StyledCharacter>& characters) {
    characters.clear();
    Parser(source, characters).Run();
}

}
