/*
 * Spawns rectangles and layout groups from YAML and compares where they end up, mostly as strings
 * of pixel edges from Edges. The canvases of SpawnOnCanvas have no scaler, so one unit is one
 * pixel there. Spawning, cloning and Layout::Rebuild give results that are checked at once, while
 * other changes, such as SetActive on a laid-out child, are followed by a frame before the check.
 * PlaceWitness records what a component sees during its own creation.
 */
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroups.h"
#include "kit/TestApp.h"

namespace Engine {
namespace {

using Testing::TestApp;

/// Notes how its rectangle stood when it was created.
class PlaceWitness final : public RectComponent {
    ENGINE_TYPE(PlaceWitness, RectComponent);

public:
    Vec3 center;

protected:
    // Reading the center here, not later, is what shows whether layout was finished before
    // OnCreated ran.
    void OnCreated() override { center = GetRect()->WorldCenter(); }
};

ENGINE_DESCRIBE(PlaceWitness) {}

Ref<Rect> RectNamed(std::string_view name) {
    // Inactive objects are included because some tests place rectangles that are never activated.
    return Scenes::FindObject(name, Inactive::Include)->GetComponent<Rect>();
}

/// "left bottom right top" in screen pixels.
std::string Edges(std::string_view name) {
    // Corner 0 is the bottom left and corner 2 the top right. Rounding keeps float errors out of
    // the text comparison.
    const auto corners = RectNamed(name)->WorldCorners();
    return fmt::format("{} {} {} {}", Math::RoundToInt(corners[0].x), Math::RoundToInt(corners[0].y),
                       Math::RoundToInt(corners[2].x), Math::RoundToInt(corners[2].y));
}

/// On an unscaled canvas of 540 by 960.
Ref<SceneObject> SpawnOnCanvas(TestApp& app, std::string_view children) {
    return app.Spawn(fmt::format("components: [!Engine::Canvas {{}}]\nchildren: [{}]", children));
}

TEST(Rect, ShortFormsPlaceIt) {
    // A rectangle without settings is 100 by 100 in the middle. Two margins mean horizontal and
    // vertical; four mean left, bottom, right and top. With StretchBottom the height of 80 decides
    // the top edge, 2 + 80 = 82, and the fourth margin has no say. In the last case the anchors
    // span 270 to 540 by 0 to 240, and the margin lowers the top to 200.
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "220 430 320 530"},
        {"Stretch", "0 0 540 960"},
        {"{ margin: [10, 20], anchor: Stretch }", "10 20 530 940"},
        {"{ anchor: TopRight, size: [100, 50], margin: 10 }", "430 900 530 950"},
        {"{ anchor: StretchBottom, height: 80, margin: [1, 2, 3, 4] }", "1 2 537 82"},
        {"{ anchor: Left, pivot: 0.5, x: 100, size: 40 }", "80 460 120 500"},
        {"{ anchorMin: [0.5, 0], anchorMax: [1, 0.25], margin: { top: 40 } }", "270 0 540 200"},
    };
    for (const auto& [form, edges] : cases) {
        TestApp app;
        // The bare object in between must pass the canvas's rectangle on.
        SpawnOnCanvas(app, fmt::format("{{ children: [{{ name: It, components: [!Engine::Rect {} ] }}] }}", form));
        EXPECT_EQ(Edges("It"), edges) << form;
    }
}

TEST(Rect, EveryViewAgreesAfterAWrite) {
    TestApp app;
    const auto canvas = SpawnOnCanvas(app, R"(
        { name: Panel, active: false, components: [!Engine::Rect { anchor: BottomLeft, size: 200 }],
          children: [{ name: Badge, components: [!Engine::Rect { anchor: TopRight, size: 20 }] }] })");
    const auto panel = RectNamed("Panel"), badge = RectNamed("Badge");

    // The panel becomes 300 by 100, and the badge must follow its top right corner although both
    // are inactive and no frame has run.
    panel->SetOffsetMax({300, 100});
    EXPECT_EQ(Edges("Badge"), "280 80 300 100");
    badge->Owner()->SetPosition({250, 50, 0});
    // The badge's pivot is its top right corner, so its position is measured from the panel's
    // corner at (300, 100).
    EXPECT_EQ(badge->AnchoredPosition(), Vec2(-50, -50));

    const auto copy = Clone(badge, canvas);
    // The clone keeps its anchored position of (-50, -50), now measured from the canvas's corner
    // at (540, 960). Under the panel the same offset leads back to (250, 50).
    EXPECT_EQ(copy->Owner()->Position(), Vec3(490, 910, 0));
    copy->Owner()->SetParent(panel->Owner(), Keep::LocalPlacement);
    EXPECT_EQ(copy->Owner()->Position(), Vec3(250, 50, 0));
    // Keeping the world placement is the reverse: the edges stay, and the anchored position is
    // worked out anew as 250 - 540 and 50 - 960.
    badge->Owner()->SetParent(canvas, Keep::WorldPlacement);
    EXPECT_EQ(Edges("Badge"), "230 30 250 50");
    EXPECT_EQ(badge->AnchoredPosition(), Vec2(-290, -910));
}

TEST(Canvas, ScaleAndLayoutAreFinalBeforeCreationAndFollowTheScreen) {
    TestApp app;
    const auto canvas = app.Spawn(R"(
        components: [!Engine::Canvas {}, !Engine::CanvasScaler {}, !Engine::VerticalLayout { align: TopRight }]
        children: [{ name: A, components: [!Engine::Rect {}] }, { name: B, components: [!Engine::Rect {}] }])");
    RectNamed("B")->Owner()->AddComponent<PlaceWitness>();
    // The canvas is scaled by half here, so each item is 50 pixels square. The clone is third from
    // the top at the right edge: x is 540 - 25 and y is 960 - 125.
    EXPECT_EQ(Clone(RectNamed("B")->Owner(), canvas)->GetComponent<PlaceWitness>()->center, Vec3(515, 835, 0));

    // Twice the height doubles the scale to 1. B, the second item, then starts 100 below the top
    // at 1820.
    Screen::SetSize(2000, 1920);
    app.Step();
    EXPECT_EQ(canvas->LocalScale(), Vec3(1));
    EXPECT_EQ(Edges("B"), "1900 1720 2000 1820");
}

TEST(Layout, ARowSharesItsRoom) {
    TestApp app;
    SpawnOnCanvas(app, R"(
        { name: Row, components: [!Engine::Rect { anchor: BottomLeft, size: [500, 100] },
                                  !Engine::HorizontalLayout { padding: 10, spacing: 20, childHeight: Expand }],
          children: [{ name: A, components: [!Engine::Rect { width: 40 }] },
                     { name: B, components: [!Engine::LayoutElement { preferredWidth: 100, flexibleWidth: 1 }] },
                     { name: C, components: [!Engine::LayoutElement { minWidth: 50, preferredWidth: 150 }] },
                     { name: Back, components: [!Engine::LayoutElement { ignoreLayout: true }] }] })");
    // Padding and two gaps leave 440 of the 500. The preferred widths 40, 100 and 150 take 290,
    // and B, the one flexible child, gets the other 150: it is 250 wide and starts at 10 + 40 +
    // 20.
    EXPECT_EQ(Edges("B"), "70 10 320 90");
    EXPECT_EQ(Edges("Back"), "0 0 500 100");

    RectNamed("Row")->SetSize({250, 100});
    Layout::Rebuild(RectNamed("Row"));
    // Now 190 are left, less than the preferred 290. The minimum widths 40, 0 and 50 come first,
    // and the remaining 100 cover half of what B and C lack: B gets 50 and C gets 100.
    EXPECT_EQ(Edges("B"), "70 10 120 90");
    EXPECT_EQ(Edges("C"), "140 10 240 90");

    RectNamed("B")->Owner()->SetActive(false);
    app.Step();
    // Without B there is one gap, and A and C fill 190 of 210. The spare 20 is split evenly, which
    // moves A from 10 to 20.
    EXPECT_EQ(Edges("A"), "20 10 60 90");
}

TEST(Layout, AnEmptyFittedRowTakesNoRoomNorSpacing) {
    TestApp app;
    SpawnOnCanvas(app, R"(
        { name: Column, components: [!Engine::Rect { anchor: BottomLeft, width: 220 },
                                     !Engine::VerticalLayout { spacing: 10 }, !Engine::ContentFitter { height: Preferred }],
          children: [{ name: Top, components: [!Engine::Rect { height: 50 }] },
                     { name: List, components: [!Engine::GridLayout { cellSize: [100, 40] }, !Engine::ContentFitter { height: Preferred }],
                       children: [{ name: Cell, active: false, components: [!Engine::Rect {}] }] },
                     { name: Bottom, components: [!Engine::Rect { height: 50 }] }] })");
    // The empty list brings no height and no second gap: 50 + 10 + 50. With a cell of 40 it counts
    // again and adds its own gap, giving 160.
    EXPECT_EQ(Edges("Column"), "0 0 220 110");
    EXPECT_EQ(Edges("Top"), "60 60 160 110");

    Scenes::FindObject("Column/List")->Child(0)->SetActive(true);
    app.Step();
    EXPECT_EQ(Edges("Column"), "0 0 220 160");
    EXPECT_EQ(Edges("Bottom"), "60 0 160 50");
}

TEST(Layout, AFittedColumnFollowsTheGridWithinIt) {
    TestApp app;
    SpawnOnCanvas(app, R"(
        { name: Column, components: [!Engine::Rect { anchor: BottomLeft, width: 220 },
                                     !Engine::VerticalLayout { childWidth: Expand, childHeight: Preferred },
                                     !Engine::ContentFitter { height: Preferred }],
          children: [{ name: Grid, components: [!Engine::GridLayout { cellSize: [100, 50], spacing: 20 }],
                       children: [{ name: Cell, components: [!Engine::Rect {}] }] }] })");
    const auto cell = RectNamed("Cell")->Owner();
    EXPECT_EQ(Edges("Column"), "0 0 220 50");

    Clone(cell, cell->Parent());
    const auto last = Clone(cell, cell->Parent());
    last->SetName("Last");
    // Two cells of 100 and a gap of 20 just fit the width of 220, so the third starts a second
    // row: 50 + 20 + 50. The new height has to pass from the grid up to the column that is fitted
    // around it.
    EXPECT_EQ(Edges("Column"), "0 0 220 120");
    EXPECT_EQ(Edges("Last"), "0 0 100 50");

    Destroy(last);
    app.Step(2);
    EXPECT_EQ(Edges("Column"), "0 0 220 50");
}

}
}
