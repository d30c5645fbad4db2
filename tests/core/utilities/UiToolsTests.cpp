/*
 * Checks scrolling to an element and whether a touch lies over the user interface, both on small
 * spawned layouts. World positions show the result of a scroll, and fingers fed to the input take
 * effect with the next step.
 */
#include "core/utilities/KHelper.h"
#include "core/utilities/ScrollRectExtentions.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollView.h"
#include "kit/TestApp.h"

namespace PavroKit {
namespace {

TEST(ScrollRectExtentions, CentresAnElementAsFarAsTheContentReaches) {
    Testing::TestApp app;
    // The scale of 2 sets local and world lengths apart, so mixing them up would show.
    const auto view = app.Spawn<Engine::ScrollView>(R"(
scale: 2
components: [!Engine::Rect { size: 200 }, !Engine::ScrollView { content: "@Content" }]
children:
  - name: Content
    components: [!Engine::Rect { anchor: Top, size: [200, 1000] }]
    children:
      - { name: Middle, components: [!Engine::Rect { position: [30, 100] }] }
      - { name: Last, components: [!Engine::Rect { y: -480 }] }
)");
    const auto middle = view->Owner()->FindDescendant("Middle");
    ScrollRectExtentions::GoToElement(*view, *middle);
    // Only y is centred; x stays at 30 * 2 = 60.
    EXPECT_EQ(middle->Position(), Vec3(60, 0, 0));

    const auto last = view->Owner()->FindDescendant("Last");
    // Not limited to what the content can reach: Last lies 500 + 480 below the content's top edge,
    // and 980 * 2 = 1960.
    EXPECT_EQ(ScrollRectExtentions::GetContentPositionToCenterElement(*view, *last, false).y, 1960);
    ScrollRectExtentions::GoToElement(*view, *last);
    // The limited scroll stops where the bottom edges meet, with the content's top at 1800 rather
    // than 1960.
    EXPECT_EQ(view->Content()->WorldCorners()[0].y, view->Viewport()->WorldCorners()[0].y);
}

TEST(KHelper, ATouchCountsAsOverTheUiOnlyInTheFrameItBegins) {
    Testing::TestApp app;
    app.Spawn(R"(
components: [!Engine::Canvas {}, !Engine::Raycaster {}]
children: [{ components: [!Engine::Rect { size: 100 }, !Engine::Image {}] }]
)");
    // The first finger also moves the pointer.
    Engine::InputFeed::PlaceFinger(0, {5, 5});
    app.Step();
    EXPECT_FALSE(KHelper::IsPointerOverUIElement());

    // This finger lands on the image in the middle, while the first stays off it in the corner.
    Engine::InputFeed::PlaceFinger(1, {270, 480});
    app.Step();
    EXPECT_TRUE(KHelper::IsPointerOverUIElement());
    app.Step();
    EXPECT_FALSE(KHelper::IsPointerOverUIElement());
    // Asking for one finger by its number still finds it over the image after the frame in which
    // it began.
    EXPECT_TRUE(KHelper::IsPointerOverUIElement(1));
}

}
}
