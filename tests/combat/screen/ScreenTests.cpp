/*
 * Plays taps, drags and pointer moves into a small scene and checks what the 3D pointer and the
 * scroll-and-select handler tell the objects under them; the remaining tests cover the walls at
 * the screen's edges, fitting by width and the loading overlay. The touchable objects write to one
 * shared string, so an expected text fixes the order of calls between objects as well as within
 * one. Reading that string empties it, so each expectation covers just the gestures since the last
 * reading.
 */
#include "combat/screen/Pavro3DPointer.h"
#include "combat/screen/ScreenFitters.h"
#include "combat/screen/ScreenServices.h"
#include "combat/screen/ScrollAndSelectSceneObjectsHandler.h"
#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/physics/Physics2D.h"
#include "kit/Pointer.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit {
namespace {

using namespace Testing;

/// Writes down what it hears, as "Name.what ".
class Touchable final : public Component, public IPavro3DPointerReceiver, public ISelectable {
    ENGINE_TYPE(Touchable, Component);

public:
    bool IsDraggable() const override { return draggable; }
    void SetIsDraggable(bool value) override { draggable = value; }
    void OnPointerEnter() override { Note("enter"); }
    void OnPointerExit() override { Note("exit"); }
    void OnPointerDown() override { Note("down"); }
    void OnPointerUp() override { Note("up"); }
    void OnPointerUpWithNoDown() override { Note("drop"); }
    void OnPointerClickCanceled() override { Note("cancel"); }
    // Writes nothing, so resting on an object adds nothing to the expected texts.
    void OnPointerStay(Vec3) override {}
    void OnDragStarted() override { Note("drag"); }
    void OnDragEnded() override { Note("undrag"); }

    bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) override { interactable = value; }
    bool IsSelected() const override { return selected; }
    void SetIsSelected(bool value) override { selected = value; }
    // Select and Deselect change their flag in silence, so a selection is heard only through the
    // state set here.
    void SetSelectableState(SelectableState state) override { Note(Engine::EnumName(state)); }
    void Select() override { selected = true; }
    void SelectWhileNotInteractable() override { Note("refused"); }
    void Deselect() override { selected = false; }

    // Borrowed from the scene and null until set. Note does not check it, so it must be set before
    // the first event arrives.
    std::string* heard = nullptr;

private:
    void Note(std::string_view what) { *heard += fmt::format("{}.{} ", Name(), what); }

    bool draggable = false;
    bool interactable = true;
    bool selected = false;
};

ENGINE_DESCRIBE(Touchable) {}

/// A view 10 units high, with A at its middle, B above it and a mute wall below it.
struct TouchScene {
    // With false the pointer adds no enter or down to the string, which the scroll-and-select test
    // relies on.
    explicit TouchScene(bool pointerEnabled)
        : app({.files = {{"Pavro Settings/Pointer.asset.yaml",
                          fmt::format("!PavroKit::Pavro3DPointerSettings {{ enabled: {} }}", pointerEnabled)},
                         {"Stage.scene.yaml", R"(
children:
  - { name: Eye, position: [0, 0, -10], components: [!Engine::Camera { orthographic: true }] }
  - { name: A, components: [!Engine::BoxCollider {}] }
  - { name: B, position: [0, 2.5, 0], components: [!Engine::BoxCollider {}] }
  - { name: Wall, position: [0, -2.5, 0], components: [!Engine::BoxCollider {}] })"}},
               .hooks = {&PavroSettings::Initialize, &Pavro3DPointer::Initialize},
               .scene = "Stage"}) {
        // A comes last so that the member is left pointing at it.
        for (const char* name : {"B", "A"}) {
            a = Engine::Scenes::FindObject(name)->AddComponent<Touchable>();
            a->heard = &heard;
        }
    }

    std::string Heard() { return std::exchange(heard, {}); }

    // Declared before app so that it is destroyed after it: the objects in the app hold a pointer
    // to this string.
    std::string heard;
    TestApp app;
    Ref<Touchable> a;
    const Vec2 atA = Engine::Screen::Size() / 2.f;
    // Three quarters of the height is 7.5 of the 10 units, 2.5 above the middle, where B stands. A
    // quarter likewise lands on the wall at -2.5.
    const Vec2 atB = atA * Vec2(1, 1.5f);
    const Vec2 atWall = atA * Vec2(1, 0.5f);
};

TEST(Pavro3DPointer, TellsClicksCancelsAndDragsApart) {
    TouchScene scene(true);
    Tap(scene.app, scene.atA);
    EXPECT_EQ(scene.Heard(), "A.enter A.down A.up ");
    // The pointer still rests on A after the tap, so no second enter comes. Releasing over B
    // cancels A's click, and B hears an up for which it had no down.
    Drag(scene.app, scene.atA, scene.atB);
    EXPECT_EQ(scene.Heard(), "A.down A.exit B.enter A.cancel B.drop ");
    // The wall has a collider but no receiver, so B's exit is all there is to hear.
    Tap(scene.app, scene.atWall);
    EXPECT_EQ(scene.Heard(), "B.exit ");

    scene.a->SetIsDraggable(true);
    // Once A is draggable, its click is canceled as the drag starts, before the pointer leaves it.
    // The drag ends on release, ahead of B's drop.
    Drag(scene.app, scene.atA, scene.atB);
    EXPECT_EQ(scene.Heard(), "A.enter A.down A.cancel A.drag A.exit B.enter A.undrag B.drop ");
}

TEST(Pavro3DPointer, TheLowestOverrideDecidesItsLayers) {
    for (const bool enabled : {true, false}) {
        TouchScene scene(enabled);
        const auto hovers = [&] {
            MovePointer(scene.app, scene.atA);
            return bool(Pavro3DPointer::CurrentHoveredObject());
        };
        // Of the priorities 1 and 2 the lower wins, so None beats All and nothing is hovered.
        Pavro3DPointer::AddLayerMaskOverride("blind", LayerMask::None, 1);
        Pavro3DPointer::AddLayerMaskOverride("weaker", LayerMask::All, 2);
        EXPECT_FALSE(hovers());
        Pavro3DPointer::RemoveLayerMaskOverride("weaker");
        Pavro3DPointer::RemoveLayerMaskOverride("blind");
        // With no override left, the settings decide again.
        EXPECT_EQ(hovers(), enabled);
    }
}

TEST(ScrollAndSelect, ATapSelectsAndADragScrolls) {
    TouchScene scene(false);
    // The handler's camera stands where Eye does and is orthographic too, so the scene's screen
    // positions hold for it.
    const auto handler = scene.app.Spawn<ScrollAndSelectSceneObjectsHandler>(R"(
components:
  - !Engine::Camera { orthographic: true }
  - !PavroKit::ScrollAndSelectSceneObjectsHandler { cam: "@", selectableLayers: Everything, horizontalDrag: false }
position: [0, 0, -10])");
    Vec3 scrolled{0};
    handler->Scrolling().Add([&](Vec3 delta) { scrolled += delta; });

    // The press makes A active and the drag returns it to Normal, unselected. The extra 100
    // sideways must not scroll, as horizontalDrag is off, while dragging up scrolls by a negative
    // y.
    Drag(scene.app, scene.atA, scene.atB + Vec2(100, 0));
    EXPECT_EQ(scene.Heard(), "A.Active A.Normal ");
    EXPECT_EQ(scrolled.x, 0);
    EXPECT_LT(scrolled.y, -0.2f);

    Tap(scene.app, scene.atA);
    EXPECT_EQ(scene.Heard(), "A.Active A.Selected ");
    scene.a->SetInteractable(false);
    // A refused tap does not pass through Active.
    Tap(scene.app, scene.atA);
    EXPECT_EQ(scene.Heard(), "A.refused ");
}

TEST(ScreenFitters, WallsLieJustOutsideTheViewLessTheirPadding) {
    TouchScene scene(false);
    const auto walls = scene.app.Spawn("components: [!PavroKit::ScreenColliders2D { bottomPadding: 0.1 }]");
    scene.app.Step();
    const float width = 10 * Engine::Screen::Aspect();
    const auto bottom = walls->FindChild("Bottom")->GetComponent<Engine::BoxCollider2D>();
    // The wall is 2 thick, so just outside a view that ends at -5 its center would be at -6. The
    // padding is a share of the height, 0.1 * 10 = 1, and lifts it to -5.
    EXPECT_EQ(bottom->Offset(), Vec2(0, -5));
    EXPECT_EQ(bottom->Size(), Vec2(width, 2));
    EXPECT_EQ(walls->FindChild("Right")->GetComponent<Engine::BoxCollider2D>()->Offset(), Vec2(width / 2 + 1, 0));
}

TEST(ScreenFitters, AnObjectBacksAwayUntilItsWidthFits) {
    TestApp app;
    app.Spawn("components: [!Engine::Camera { fieldOfView: 90 }]");
    // At 90 degrees the view is 2d high at distance d, and with this aspect of 0.5 it is d wide. A
    // width of 1 fits at the given distance of 4, but a width of 10 needs 10.
    Engine::Screen::SetSize(500, 1000);
    for (const auto& [width, distance] : {std::pair(1, 4.f), std::pair(10, 10.f)}) {
        const auto board = app.Spawn(fmt::format("components: [!PavroKit::HorizontallyAdaptToScreen {{ pivot: Bottom, "
                                                 "distanceToCamera: 4, verticalOffset: 1, width: {} }}]",
                                                 width));
        // The view's bottom edge lies at -distance and the offset adds 1, which gives -3 for the
        // first board and -9 for the second.
        EXPECT_LT(Math::Distance(board->Position(), Vec3(0, 1 - distance, distance)), 0.001f) << width;
    }
}

TEST(ScreenServices, TheOverlayShowsUntilTheLastLoaderLeaves) {
    TestApp app({.files = {{"Utilities/ScreenOverlayLoading.template.yaml",
                            "children: [{ name: UIEG, components: [!PavroKit::KUI::UIElementsGroup {}] }]"}}});
    ScreenOverlayLoading::Initialize();
    app.Step();
    // Inactive objects are included, so the group is found even if the overlay is off before its
    // first loader.
    const auto group = Engine::Scenes::Find<KUI::UIElementsGroup>(Engine::Inactive::Include);
    ScreenOverlayLoading::SetLoader("level", 1);
    ScreenOverlayLoading::SetLoader("ads", 1);
    // Loaders are kept apart by name: "ads" still holds the overlay up.
    ScreenOverlayLoading::RemoveLoader("level");
    EXPECT_TRUE(group->Visible);
    ScreenOverlayLoading::RemoveLoader("ads");
    EXPECT_FALSE(group->Visible);
}

}
}
