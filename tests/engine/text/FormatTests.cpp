/*
 * Pins how numbers become text, how text becomes numbers, and how UTF-8 is stepped through.
 * Expected strings are exact, so a change in rounding or sign handling shows up here.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(Format, WritesFloatsPlainlyAndByPattern) {
    // An empty pattern rounds to seven significant digits, so 19.999998 gives 20. Patterns round
    // halves away from zero (2.5 gives 3), and a value that rounds to zero loses its minus sign.
    const std::tuple<float, const char*, const char*> cases[] = {
        {19.999998f, "", "20"},
        {0.1f, "", "0.1"},
        {-0.0f, "", "0"},
        {1234567, "", "1234567"},
        {1e7f, "", "1E+07"},
        {NAN, "N1", "NaN"},
        {5, "00", "05"},
        {123, "00", "123"},
        {-5, "00", "-05"},
        {2.5f, "0", "3"},
        {12.345f, "0.##", "12.35"},
        {999.999f, "0.##", "1000"},
        {1.5f, "0.##K", "1.5K"},
        {-0.001f, "0.##", "0"},
        {0.005f, "0.##", "0.01"},
        {0.5f, "#.0", ".5"},
        {12, "#.0", "12.0"},
        {0, "N0", "0"},
        {1234567, "N0", "1,234,567"},
        {999.96f, "N1", "1,000.0"},
        {1e20f, "F0", "100000000000000000000"},
        {1e-30f, "0.00", "0.00"},
    };
    for (const auto& [value, pattern, text] : cases)
        EXPECT_EQ(Format::Number(value, pattern), text);
    // A float would round this to 2147483648, so integers must not pass through one.
    EXPECT_EQ(Format::Number(INT32_MAX, "N0"), "2,147,483,647");
}

TEST(Format, GivesAFloatAsItPrintsForArithmeticOnWhatIsShown) {
    EXPECT_EQ(Format::Decimal(1.02f), 1.02);
    EXPECT_EQ(Format::Float(static_cast<float>((Format::Decimal(1.02f) - 1) * 100)), "2");
    EXPECT_EQ(Format::Float((1.02f - 1) * 100), "1.999998") << "the float's own bits";
    EXPECT_EQ(Format::Decimal(19.999998f), 20);
    EXPECT_EQ(Format::Decimal(-0.53f), -0.53);
    EXPECT_EQ(Format::Decimal(1e7f), 1e7);
    EXPECT_TRUE(std::isnan(Format::Decimal(NAN)));
}

TEST(Format, SubstitutesOnlyKnownPlaces) {
    // The value put in for {0} is itself "{1}" and must not be substituted again.
    EXPECT_EQ(Format::Substitute("{1} of {0} {2} {x} {", {"{1}", "b"}), "b of {1} {2} {x} {");
}

TEST(Format, ParsesWholeTextsOnly) {
    EXPECT_EQ(Format::ParseInt(" +42 "), 42);
    EXPECT_EQ(Format::ParseFloat("-1.5e2"), -150);
    // Past what a float holds.
    EXPECT_EQ(Format::ParseDouble("4100.000001"), 4100.000001);
    EXPECT_FALSE(Format::ParseDouble("4100.0s"));
    EXPECT_EQ(Format::ParseBool("True"), true);
    // The last entry is one past INT32_MAX: overflow fails instead of wrapping or clamping.
    for (const char* bad : {"", " ", "4x", "1.5", "+-1", "2147483648"})
        EXPECT_FALSE(Format::ParseInt(bad)) << bad;
}

TEST(Utf8, StepsByCodePointAndSurvivesBadBytes) {
    EXPECT_EQ(Utf8::Length("aé€😀"), 4u);
    EXPECT_EQ(Utf8::Prefix("aé€😀", 3), "aé€");
    // Stray continuation, cut-off sequence, overlong form, surrogate and invalid byte: each yields
    // U+FFFD and advances one byte, so a loop always progresses.
    for (const std::string_view bad : {"\x80", "\xE2\x82", "\xC0\x80", "\xED\xA0\x80", "\xFF"}) {
        size_t offset = 0;
        EXPECT_EQ(Utf8::Next(bad, offset), 0xFFFDu);
        EXPECT_EQ(offset, 1u);
    }
}

}
