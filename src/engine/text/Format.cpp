/*
 * Writes numbers as text, reads them back, and steps through UTF-8. A number with a pattern goes
 * through `ByPattern`: `ReadPattern` splits the pattern, `Digits` rounds the number in decimal,
 * and a loop writes it place by place. Without a pattern, or when the value is not finite, `Plain`
 * writes it instead. The number parsers share `Parse`, which takes a text whole or not at all. In
 * `Utf8`, `Length` and `Prefix` both step with `Next`, so they agree on what counts as one code
 * point.
 */
#include "engine/text/Format.h"

#include <bit>
#include <charconv>

namespace Engine::Format {

namespace {

constexpr int floatDigits = 7;
// Also sizes the buffer of `Digits`, which has no room for more significant digits than this.
constexpr int doubleDigits = 15;

struct Pattern {
    std::string_view prefix;
    std::string_view suffix;
    int minWholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

// Needs a text that is not empty, which `ByPattern` sees to. "N" or "F" alone means two decimals.
// When what follows the letter is no integer, the letter is ordinary text and the pattern is read
// by its places.
Pattern ReadPattern(std::string_view text) {
    if (text[0] == 'N' || text[0] == 'F') {
        if (const auto decimals = text.size() == 1 ? 2 : ParseInt(text.substr(1))) {
            const int count = std::clamp(*decimals, 0, 99);
            return {.minDecimals = count, .maxDecimals = count, .grouped = text[0] == 'N'};
        }
    }
    // "#,0.0#K" splits into the whole part "#,0", the decimals "0#" and the suffix "K": at least
    // one whole digit, one to two decimals, grouped. Without a '0' among the decimals, `rfind`
    // gives `npos`, and adding 1 wraps it to the 0 wanted.
    const size_t start = std::min(text.find_first_of("0#."), text.size());
    const size_t end = std::min(text.find_first_not_of("0#.,", start), text.size());
    const std::string_view places = text.substr(start, end - start);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view decimals = places.substr(std::min(whole.size() + 1, places.size()));
    return {.prefix = text.substr(0, start),
            .suffix = text.substr(end),
            .minWholeDigits = static_cast<int>(std::ranges::count(whole, '0')),
            .minDecimals = static_cast<int>(decimals.rfind('0') + 1),
            .maxDecimals = static_cast<int>(decimals.size()),
            .grouped = whole.find(',') != std::string_view::npos};
}

/// The decimal digits of a magnitude. Rounding these, and not the binary value, sends 12.345f up as a reader expects.
class Digits {
public:
    // With 7 digits, 12.345f prints as "1.234500e+01". The digits go in from index 1, and the
    // exponent, read from its sign on, gives a `highestPlace` of 2: the place of the spare zero,
    // one above the leading digit.
    Digits(double magnitude, int significant) {
        std::array<char, 32> text{};
        fmt::format_to(text.data(), "{:.{}e}", magnitude, significant - 1);
        digits[1] = text[0];
        std::copy_n(&text[2], significant - 1, &digits[2]);
        highestPlace = std::atoi(&text[significant + 2]) + 1;
    }

    /// The digit that counts `10^place`.
    char At(int place) const {
        const int index = highestPlace - place;
        return index >= 0 && index < std::ssize(digits) ? digits[index] : '0';
    }

    // Rounds half up on the magnitude. The deciding digit is read before the loop clears it, and
    // the loop runs from the lowest place so that a carry can climb: 9.996 to place -2 turns each
    // kept 9 into 0 and the spare zero into 1, giving 10.00.
    void RoundTo(int place) {
        bool carry = At(place - 1) >= '5';
        for (int index = std::ssize(digits) - 1; index >= 0; --index) {
            if (highestPlace - index < place) {
                digits[index] = '0';
            } else if (carry) {
                carry = digits[index] == '9';
                digits[index] = carry ? '0' : static_cast<char>(digits[index] + 1);
            }
        }
    }

    bool IsZero() const { return digits == Zeros(); }
    int HighestPlace() const { return highestPlace; }

private:
    // The first is a spare zero for a carry to end in.
    using Buffer = std::array<char, doubleDigits + 1>;

    static Buffer Zeros() {
        Buffer zeros;
        zeros.fill('0');
        return zeros;
    }

    Buffer digits = Zeros();
    int highestPlace = 0;
};

std::string Plain(double value, int significant) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero equals 0 too, and so loses its sign here.
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, significant);
}

std::string ByPattern(double value, int significant, std::string_view patternText) {
    if (patternText.empty() || !std::isfinite(value))
        return Plain(value, significant);
    const Pattern pattern = ReadPattern(patternText);
    Digits digits(std::abs(value), significant);
    digits.RoundTo(-pattern.maxDecimals);

    // Drops leading zeros, the spare one included, down to the digits the pattern demands. "#.0"
    // demands none, so 0.5 comes out as ".5".
    int first = std::max(digits.HighestPlace(), pattern.minWholeDigits - 1);
    while (first >= pattern.minWholeDigits && digits.At(first) == '0')
        --first;
    int last = -pattern.maxDecimals;
    // Drops trailing zeros that only a '#' asked for: 2.50 by "0.##" ends at place -1. For 3 it
    // ends at place 0, so the loop below never reaches the point.
    while (last < -pattern.minDecimals && digits.At(last) == '0')
        ++last;

    // Tested after rounding, so -0.001 by "0.0" gives "0.0". The sign goes before the prefix: -5
    // by "$0" is "-$5".
    std::string text = value < 0 && !digits.IsZero() ? "-" : "";
    text += pattern.prefix;
    for (int place = first; place >= last; --place) {
        if (place == -1)
            text += '.';
        text += digits.At(place);
        if (pattern.grouped && place > 0 && place % 3 == 0)
            text += ',';
    }
    text += pattern.suffix;
    return text;
}

// `from_chars` takes no leading plus, so one is removed first, but not from "+-5", which would
// otherwise read as -5. Stopping short of the end, as in "12a", counts as failure.
template <class Value>
std::optional<Value> Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Value value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}

std::string Float(float value) {
    return Plain(value, floatDigits);
}

std::string Double(double value) {
    return Plain(value, doubleDigits);
}

double Decimal(float value) {
    if (!std::isfinite(value))
        return value;
    std::array<char, 32> text{};
    const auto end = fmt::format_to(text.data(), "{:.{}e}", value, floatDigits - 1);
    double decimal = 0;
    std::from_chars(text.data(), end, decimal);
    return decimal;
}

std::string_view Bool(bool value) {
    return value ? "True" : "False";
}

std::string Vector(const Vec2& value) {
    return fmt::format("({}, {})", Number(value.x, "F2"), Number(value.y, "F2"));
}

std::string Vector(const Vec3& value) {
    return fmt::format("({}, {}, {})", Number(value.x, "F2"), Number(value.y, "F2"), Number(value.z, "F2"));
}

std::string Number(float value, std::string_view pattern) {
    return ByPattern(value, floatDigits, pattern);
}

std::string Number(double value, std::string_view pattern) {
    return ByPattern(value, doubleDigits, pattern);
}

// Makes a single pass, so braces inside an argument are not filled in turn. A brace that opens no
// valid index is copied alone and the scan resumes right after it: "{{0}" keeps its first brace
// and fills the rest.
std::string Substitute(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string result;
    while (!text.empty()) {
        const size_t close = text.front() == '{' ? text.find('}') : std::string_view::npos;
        const auto index = close == std::string_view::npos ? std::nullopt : Parse<size_t>(text.substr(1, close - 1));
        if (index && *index < arguments.size()) {
            result += std::data(arguments)[*index];
            text.remove_prefix(close + 1);
        } else {
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    // For a text of blanks alone, `npos` plus 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& letter : result)
        if (letter >= 'A' && letter <= 'Z')
            letter = static_cast<char>(letter - 'A' + 'a');
    return result;
}

}

namespace Engine::Utf8 {

char32_t Next(std::string_view text, size_t& offset) {
    constexpr char32_t replacement = 0xFFFD;
    constexpr char32_t smallestByTrail[] = {0, 0x80, 0x800, 0x10000};

    // Only the lead byte is passed here. The trail bytes are passed once the whole sequence proves
    // valid, so after a malformed one decoding resumes at the very next byte.
    const auto lead = static_cast<uint8_t>(text[offset++]);
    if (lead < 0x80)
        return lead;
    // The leading ones of the lead byte give the sequence's length: 0xE2 has three, so two bytes
    // follow. A stray continuation byte has one, which leaves a trail of 0.
    const size_t trail = std::countl_one(lead) - 1;
    if (trail == 0 || trail > 3 || offset + trail > text.size())
        return replacement;

    char32_t point = lead & (0x3F >> trail);
    for (const char byte : text.substr(offset, trail)) {
        if ((byte & 0xC0) != 0x80)
            return replacement;
        point = point << 6 | (byte & 0x3F);
    }
    const bool isSurrogate = point >= 0xD800 && point <= 0xDFFF;
    // Refuses a point written in more bytes than it needs, such as C0 80 for zero, as well as
    // surrogates and values past the end of Unicode.
    if (point < smallestByTrail[trail] || point > 0x10FFFF || isSurrogate)
        return replacement;
    offset += trail;
    return point;
}

size_t Length(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); ++count)
        Next(text, offset);
    return count;
}

// Cuts only where `Next` stops, so a well-formed sequence is never split.
std::string_view Prefix(std::string_view text, size_t count) {
    size_t offset = 0;
    for (; count > 0 && offset < text.size(); --count)
        Next(text, offset);
    return text.substr(0, offset);
}

}
