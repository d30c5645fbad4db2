/*
 * Feeds marked-up strings through ParseRichText and checks the styled characters it returns: how
 * nested and unclosed styles carry over to later text, how a sprite becomes a single character,
 * and which malformed tags stay visible.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

std::vector<StyledCharacter> Parse(std::string_view source) {
    std::vector<StyledCharacter> characters;
    ParseRichText(source, characters);
    return characters;
}

TEST(RichText, TagsNestAndNeedNotBeClosed) {
    // The leading close tag matches nothing and leaves no character. Offsets count bytes, so "b"
    // starts at 20: 4 for that tag, 2 for é, 11 for the color and 3 for the bold tag.
    const auto text = Parse("</b>é<color=red><b>b<color=#00f><size=80%>c</color></b><pos=25%>de");
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[0].code, U'é');
    EXPECT_FALSE(text[0].color || text[0].bold);
    EXPECT_TRUE(text[1].bold);
    EXPECT_EQ(text[1].sourceOffset, 20u);
    EXPECT_EQ(text[2].color, Color::Blue);
    EXPECT_EQ(text[3].color, Color::Red);
    EXPECT_FALSE(text[3].bold);
    EXPECT_EQ(text[3].position, 0.25f);
    EXPECT_FALSE(text[4].position);
    EXPECT_FLOAT_EQ(text[4].scale, 0.8f);
}

TEST(RichText, ASpriteIsOneCharacterWithOrWithoutAComma) {
    for (const char* source : {R"(<sprite="Gold Bar", index=2>)", R"(<sprite="Gold Bar" index=2>)"}) {
        const auto text = Parse(source);
        ASSERT_EQ(text.size(), 1u) << source;
        EXPECT_EQ(text[0].spriteName, "Gold Bar");
        EXPECT_EQ(text[0].spriteIndex, 2);
    }
}

TEST(RichText, WhatIsNoTagShowsAsItIs) {
    // These strings are plain ASCII, so equal sizes mean that not one byte was swallowed as a tag.
    for (const std::string_view source : {"1 < 2 > 0", "<", "<>", "<b", "<wave>", "<color=nope>", "<size=-5%>",
                                          "<size=nan%>", "<pos=5>", "<sprite=\"a>", "<sprite=\"a\" index=-1>"})
        EXPECT_EQ(Parse(source).size(), source.size()) << source;
    EXPECT_EQ(Parse("<<b>a").size(), 2u);
}

}
