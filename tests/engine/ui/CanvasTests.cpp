/*
 * Spawns small canvases from YAML and checks two results of the same tree: the triangles that
 * Drawable::CollectScreen puts in a DrawList, and the object that ObjectAt or CanTap finds under a
 * screen point. The expected numbers rest on the test screen of 540 by 960 pixels with its origin
 * at the bottom left. Changes to a component show in the list after the next CollectScreen, which
 * replaces the earlier contents.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/Pointer.h"

namespace Engine {
namespace {

using namespace Testing;

/// The area of the drawn triangles whose middle lies in `region`.
float AreaDrawn(const DrawList& list, const Area& region) {
    float area = 0;
    // Three indices make a triangle, which counts whole or not at all, depending on its centroid.
    // Half the length of the cross product of two edges is its area.
    for (std::size_t i = 0; i < list.Indices().size(); i += 3) {
        const auto corner = [&](int n) { return list.Vertices()[list.Indices()[i + n]].position; };
        if (region.Contains((corner(0) + corner(1) + corner(2)) / 3.f))
            area += Math::Length(Math::Cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
    }
    return area;
}

TEST(Canvas, DrawingAndHitsFollowOrderGroupsAndMasks) {
    TestApp app;
    const auto root = app.Spawn(R"(
        components: [!Engine::Canvas {}, !Engine::Raycaster {}]
        children:
          - name: Window
            components: [!Engine::Rect { size: 200 }, !Engine::RectMask { padding: 50 }, !Engine::CanvasGroup { alpha: 0.5 }]
            children: [{ name: Red, components: [!Engine::Image { color: "#f00" }] }]
          - { name: Glass, components: [!Engine::Rect { size: 20 }, !Engine::Image { color: "#0000" }] }
          - { name: Blue, components: [!Engine::Image { color: "#00f", raycastTarget: false }] })");
    const auto red = Scenes::FindObject("Red");
    DrawList list;
    Drawable::CollectScreen(list);
    ASSERT_EQ(list.Batches().size(), 2u);
    // The window spans 170 to 370 by 380 to 580, and the padding of 50 on each side leaves this
    // clip.
    EXPECT_EQ(list.Batches()[0].style.clip, (ClipArea{{220, 430}, {320, 530}}));
    EXPECT_EQ(list.Vertices()[list.Indices().front()].color, Color::Red.WithAlpha(0.5f));
    // Glass is hit although its alpha is zero. Blue comes later and lies on top, but is no raycast
    // target, so it lets the pointer through.
    EXPECT_EQ(ObjectAt({270, 480})->Name(), "Glass");
    EXPECT_EQ(ObjectAt({310, 480}), red);
    // Red reaches this point, but the mask ends at 320.
    EXPECT_FALSE(ObjectAt({330, 480}));

    const auto raised = red->AddComponent<Canvas>();
    // With its own sorting Red is drawn last, yet it keeps the group's alpha. It can't be hit
    // before it has a Raycaster of its own, and the window's mask no longer cuts it off at 320.
    raised->SetOverrideSorting(true);
    raised->SetSortingOrder(1);
    Drawable::CollectScreen(list);
    EXPECT_EQ(list.Vertices()[list.Indices().back()].color, Color::Red.WithAlpha(0.5f));
    EXPECT_FALSE(CanTap(red));
    red->AddComponent<Raycaster>();
    EXPECT_TRUE(CanTap(red));
    EXPECT_EQ(ObjectAt({330, 480}), red);

    // The group takes Red out of reach and the root's disabled Raycaster takes Glass, so nothing
    // is left at the middle.
    red->GetComponentInParents<CanvasGroup>()->SetBlocksRaycasts(false);
    root->GetComponent<Raycaster>()->SetEnabled(false);
    EXPECT_FALSE(ObjectAt({270, 480}));
}

TEST(Canvas, InTheWorldItIsHitThroughTheCamera) {
    TestApp app;
    app.Spawn("components: [!Engine::Camera {}]");
    const auto sign = app.Spawn(R"(
        position: [1, 2, 10]
        scale: 0.01
        components: [!Engine::Rect { size: 100 }, !Engine::Canvas { space: World }, !Engine::Raycaster {}, !Engine::Image {}])");
    // A canvas in the world keeps the placement it was given. At scale 0.01 its 100 units span one
    // world unit, up and to the right of the middle of the view, which therefore hits nothing.
    EXPECT_EQ(sign->Position(), Vec3(1, 2, 10));
    EXPECT_TRUE(CanTap(sign));
    EXPECT_FALSE(ObjectAt({270, 480}));
}

TEST(Image, FillsShowTheirShare) {
    const Area topRight{270, 480, 270, 480}, topLeft{0, 480, 270, 480}, all{0, 0, 540, 960};
    const std::tuple<Image::Fill, float, Area> cases[] = {
        {Image::Fill::LeftToRight, 0.3f, {0, 0, 270, 960}},
        {Image::Fill::TopToBottom, 0.3f, {0, 480, 540, 480}},
        {Image::Fill::Clockwise, 0.125f, topRight},
        {Image::Fill::CounterClockwise, 0.25f, topLeft},
        {Image::Fill::Clockwise, 0.875f, all},
        {Image::Fill::RightToLeft, 0, all},
    };
    TestApp app;
    const auto image = app.Spawn<Image>(R"(
        components: [!Engine::Canvas {}]
        children: [{ components: [!Engine::Rect { size: [200, 100] }, !Engine::Image {}] }])");
    DrawList list;
    for (const auto& [fill, amount, region] : cases) {
        image->SetFill(fill);
        image->SetFillAmount(amount);
        Drawable::CollectScreen(list);
        // The image covers 20000 square pixels around the middle of the screen. The first check
        // fixes how much is drawn; the second, with the same amount, shows that none of it lies
        // outside the region. Clockwise 0.125, for example, draws 2500, half of the top right
        // quarter.
        EXPECT_NEAR(AreaDrawn(list, all), 20000 * amount, 1) << EnumName(fill) << amount;
        EXPECT_NEAR(AreaDrawn(list, region), 20000 * amount, 1) << EnumName(fill) << amount;
    }
}

TEST(Image, SlicesKeepTheirCornersAndIconsTheirProportions) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)";
    TestApp app({.files = {{"Panel.svg", svg}, {"Panel.import.yaml", "border: 8"}, {"Icon.svg", svg}}});
    const auto image = app.Spawn<Image>(R"(
        components: [!Engine::Canvas {}]
        children: [{ components: [!Engine::Rect { anchor: BottomLeft }, !Engine::Image { sprite: Panel }] }])");
    DrawList list;
    Drawable::CollectScreen(list);
    // The borders cut the sprite into nine quads of four vertices. Vertex 2 is the upper right
    // corner of the bottom left quad: 8 pixels in both directions, so u is 8 / 40 and v, counted
    // from the top, is 1 - 8 / 20.
    ASSERT_EQ(list.Vertices().size(), 9u * 4);
    EXPECT_EQ(list.Vertices()[2].position, Vec3(8, 8, 0));
    EXPECT_EQ(list.Vertices()[2].uv, Vec2(0.2f, 0.6f));

    image->SetSprite(Resources::Load<Sprite>("Icon"));
    image->SetKeepAspect(true);
    Drawable::CollectScreen(list);
    // In the square of 100 the 2:1 icon becomes 100 by 50 and rests on the bottom edge; centered,
    // its top would be at 75.
    EXPECT_EQ(list.Vertices()[2].position, Vec3(100, 50, 0));
}

}
}
