#pragma once

#include "engine/math/Vectors.h"

/// Numbers as text and back, in the game's one English culture. No number ever prints as "-0".
namespace Engine::Format {

/// Up to 7 significant digits and no trailing zeros: 19.999998 gives "20", and 1e7 gives "1E+07".
std::string Float(float value);
/// The same with up to 15 digits.
std::string Double(double value);
/// The number that `Float` writes, as the double nearest to it. Arithmetic on a value that is shown starts from it: a
/// difference such as 1.02 - 1 then gives the 0.02 that the reader expects, where the float's own bits, 1.01999998,
/// bring forward 0.01999998, which prints so.
double Decimal(float value);
/// "True" or "False".
std::string_view Bool(bool value);
/// "(1.00, 2.50, 0.00)".
std::string Vector(const Vec2& value);
std::string Vector(const Vec3& value);

/// Writes a number by a pattern. "N1" groups thousands and has one decimal, and "F1" is the same without grouping. In
/// "00", "0.##", "#.0", "#,0" or "0.##K", a '0' is a digit that is always written, a '#' one that is written only if it
/// counts, and the text around them is kept. Halves of the number as it would print round away from zero, so 12.345 by
/// "0.##" is "12.35". An empty pattern gives the plain form.
std::string Number(float value, std::string_view pattern);
std::string Number(double value, std::string_view pattern);
std::string Number(std::integral auto value, std::string_view pattern) {
    return Number(static_cast<double>(value), pattern);
}

/// Fills an authored text's "{0}", "{1}"... with the arguments. Anything else in braces is left as it is.
std::string Substitute(std::string_view text, std::initializer_list<std::string_view> arguments);

// These allow blanks around the value and a sign, and give nothing for any other text or for a value that won't fit.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

std::string_view Trim(std::string_view text);
/// Changes only the letters A to Z.
std::string ToLower(std::string_view text);

}

/// Steps through text by code point. A malformed byte counts as one U+FFFD.
namespace Engine::Utf8 {

/// Decodes the code point at byte `offset`, which must lie inside the text, and moves `offset` past it.
char32_t Next(std::string_view text, size_t& offset);
size_t Length(std::string_view text);
/// The first `count` code points, or the whole text if it has fewer.
std::string_view Prefix(std::string_view text, size_t count);

}
