/*
 * Spawns labels in a test app and checks their layout, automatic size, change events and drawn
 * vertices. Most tests alter one label step by step, so later expectations depend on the settings
 * left by earlier steps.
 */
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

namespace {

using namespace Engine;
using Testing::TestApp;

// The fields land inside a YAML flow mapping, so text holding tags or other special characters
// needs its own quotes.
Ref<Label> SpawnLabel(TestApp& app, Vec2 size, std::string_view fields) {
    const Ref<Label> label = app.Spawn<Label>(fmt::format("components: [!Engine::Label {{ {} }}]", fields));
    label->GetRect()->SetSize(size);
    return label;
}

// Indexes count characters after tags are removed, with blanks and line breaks included.
std::vector<int> LineStarts(const Ref<Label>& label) {
    std::vector<int> starts;
    for (const TextLayout::Line& line : label->Arrangement().Lines())
        starts.push_back(line.firstCharacter);
    return starts;
}

DrawList DrawWorld() {
    DrawList list;
    Drawable::CollectWorld(list, {});
    return list;
}

TEST(Label, WrapsAtBlanksAndSplitsOnlyWordsThatCannotFit) {
    TestApp app;
    const auto label = SpawnLabel(app, {1000, 100}, "text: aaa aaa");
    const Vec2 oneLine(label->Measure(Axis::Horizontal).preferred, label->Measure(Axis::Vertical).preferred);
    // The box is exactly the measured size, so a text must fit its own preferred width without
    // wrapping.
    label->GetRect()->SetSize(oneLine);
    EXPECT_EQ(LineStarts(label), std::vector{0});

    label->SetText("aaa <b>a</b>  aaa\n\naaaaaaaaa");
    // Blanks at a wrap stay on the line they end, so the second "aaa" starts at 7. Index 11 is the
    // empty line, and the nine-letter word from 12 is split after six letters, at 18.
    EXPECT_EQ(LineStarts(label), (std::vector{0, 7, 11, 12, 18}));
    EXPECT_FLOAT_EQ(label->Measure(Axis::Vertical).preferred, 5 * oneLine.y);
    label->SetWrap(false);
    EXPECT_EQ(LineStarts(label), (std::vector{0, 11, 12}));

    label->SetWrap(true);
    label->SetText("ab");
    label->GetRect()->SetSize({0, 0});
    // Even with no width, a line takes at least one character, which keeps wrapping from looping
    // forever.
    EXPECT_EQ(LineStarts(label), (std::vector{0, 1}));
}

TEST(Label, PlacesCharactersByAlignmentAndPositionTags) {
    TestApp app;
    const auto left = SpawnLabel(app, {400, 200}, "text: '<pos=25%>a', alignment: TopLeft");
    const Area first = left->Arrangement().Characters()[0].box;
    // The origin is the centre of the box: the left edge is -200, and 25% of 400 adds 100.
    EXPECT_FLOAT_EQ(first.x, -100);
    EXPECT_NEAR(first.Max().y, 100, 0.01f);

    const auto right = SpawnLabel(app, {400, 200}, "text: 'ab  ', alignment: BottomRight");
    const Area last = right->Arrangement().Characters()[1].box;
    // Trailing blanks don't count for right alignment, so "b" itself touches the edge.
    EXPECT_NEAR(last.Max().x, 200, 0.01f);
    EXPECT_NEAR(last.y, -100, 0.01f);
}

TEST(Label, KeepsItsAutomaticSizeAndGrowsBackForAShorterText) {
    TestApp app;
    const auto label = SpawnLabel(app, {200, 100}, "text: Unquestionably long, fontSize: 60, autoSize: true");
    const float fitted = label->FontSize();
    EXPECT_TRUE(fitted > 20 && fitted < 40) << fitted;
    EXPECT_EQ(LineStarts(label), (std::vector{0, 15}));

    label->SetAutoSize(false);
    label->SetText("Hi");
    // Switching automatic size off keeps the fitted size rather than returning to 60.
    EXPECT_EQ(label->FontSize(), fitted);
    label->SetAutoSize(true);
    EXPECT_EQ(label->FontSize(), 60);
}

TEST(Label, TellsOnlyOfRealChangesAndCountsUpWithoutAllocating) {
    TestApp app;
    const auto label = SpawnLabel(app, {200, 100}, "text: '1221'");
    int changes = 0;
    Label::OnAnyTextChanged().Add([&](const Ref<Label>& changed) { changes += changed == label; });
    // Lays the text out once before counting starts, so that first-time work isn't counted. The
    // later texts use the same digits and are no longer than this one.
    label->Arrangement();

    const Testing::AllocationCounter allocations;
    for (const char* text : {"1221", "12", "12", "211"}) {
        label->SetText(text);
        label->Arrangement();
    }
    EXPECT_EQ(allocations.Count(), 0u);
    // Only "12" and "211" differ from the text before them.
    EXPECT_EQ(changes, 2);
}

TEST(Label, DrawsItsVisibleGlyphsAndSpritesOnce) {
    TestApp app({.files = {{"Coin.svg", R"(<svg width="8" height="8"/>)"},
                           {"Inline Sprites.asset.yaml", "!Engine::InlineSprites { sprites: { Coins: [Coin] } }"}}});
    const auto label = SpawnLabel(app, {900, 100}, R"(text: '<color=red>a b<sprite="Coins">', color: [1, 1, 1, 0.5])");
    const DrawList list = DrawWorld();
    // Four vertices each for "a", "b" and the sprite; the blank draws nothing.
    ASSERT_EQ(list.Vertices().size(), 3 * 4u);
    EXPECT_EQ(list.Vertices().front().color, Color::Red.WithAlpha(0.5f));
    // The sprite ignores the red tag but still takes the label's alpha.
    EXPECT_EQ(list.Vertices().back().color, Color::White.WithAlpha(0.5f));
    EXPECT_GT(std::ranges::max(list.Batches().front().style.texture->Bytes()), 128);

    label->SetMaxVisibleCharacters(2);
    // The blank counts towards the limit of two, leaving only "a" to draw.
    EXPECT_EQ(DrawWorld().Vertices().size(), 4u);

    label->SetText(R"(<sprite="Gems"><sprite="Gems">)");
    EXPECT_TRUE(DrawWorld().Vertices().empty());
    // The missing sprite is used twice but reported once.
    EXPECT_EQ(app.TakeErrors("Gems"), 1);

    label->SetText("a");
    label->Owner()->SetParent(app.Spawn("components: [!Engine::Canvas { space: World }]"));
    // Under a world canvas the label must not be drawn both by itself and by the canvas.
    EXPECT_EQ(DrawWorld().Vertices().size(), 4u);
}

TEST(Label, ABrokenFontIsNamedAndReplacedByTheDefault) {
    TestApp app({.files = {{"Fancy.ttf", "not a font"}}});
    const auto label = SpawnLabel(app, {200, 100}, "text: a, font: Fancy");
    EXPECT_GE(app.TakeErrors("Fancy"), 1);
    EXPECT_GT(label->Arrangement().Size().x, 0);
}

}
