/*
 * Drives the interface widgets as a player or a caller would, by simulated pointer, by button
 * presses and by direct calls, and reads the result from the scene. Each test builds its widget
 * from YAML in an app of its own and runs the clock by hand, so positions midway through a motion
 * can be checked. Several tests write events into one string or list, which pins their order as
 * well as their number.
 */
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "kit/Pointer.h"
#include "presentation/controls/KButton.h"
#include "presentation/controls/PavroCalendar.h"
#include "presentation/controls/SectionedSlider.h"
#include "presentation/controls/SelectableCellChain.h"
#include "presentation/controls/ToggleWithMotion.h"
#include "presentation/labels/LabelTools.h"
#include "presentation/panels/PagedScrollRect.h"
#include "presentation/panels/TabGroup.h"
#include "presentation/skins/UISkin.h"

namespace PavroKit {
namespace {

using Testing::TestApp;

// Finds inactive objects as well, so a lookup does not depend on what a widget has hidden.
Ref<SceneObject> Named(std::string_view path) {
    return Engine::Scenes::FindObject(path, Engine::Inactive::Include);
}

TEST(KButton, SinksUnderThePointerAndIgnoresItWhileDisabled) {
    TestApp app;
    const auto button = app.Spawn<KButton>(R"(
components: [!Engine::Canvas {}, !Engine::Raycaster {}, !Engine::Image {}, !Engine::CanvasGroup {},
  !PavroKit::UIValuesSwapper { swappableValuesContainer: [!PavroKit::CanvasGroupSwappableAlpha { target: "@", stateValues: [0.5, 1] }] },
  !PavroKit::KButton { m_Content: "@Content", m_NodgeBlock: { pressedNodge: [0, -8], disabledNodge: [0, -3] },
                       m_EnableInteractableValuesSwapping: true, m_InteractableValuesSwapper: "@" }]
children: [{ name: Content, components: [!Engine::Rect {}] }])");
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // With game time stopped, the button must still move and click, as it would in a paused game.
    Time::SetScale(0);

    Testing::Press(app, button);
    app.RunFor(0.2f);
    EXPECT_FLOAT_EQ(Named("Content")->LocalPosition().y, -8);
    Testing::Release(app);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    // A full press and release on the disabled button: the count stays at 1, the content rests at
    // the disabled offset of -3, and the alpha takes the first of the two state values.
    Testing::Tap(app, button);
    app.RunFor(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Named("Content")->LocalPosition().y, -3, 0.01f);
    EXPECT_FLOAT_EQ(button->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.5f);
}

TEST(ToggleWithMotion, PrewarmsAndThenSlidesItsCheckMark) {
    TestApp app;
    const auto toggle = app.Spawn<ToggleWithMotion>(R"(
components: [!Engine::Canvas {}, !PavroKit::ToggleWithMotion { checkMarkRTR: "@Knob" }]
children:
  - { name: Left, components: [!Engine::Rect { x: -40 }] }
  - { name: Right, components: [!Engine::Rect { x: 40 }] }
  - { name: Knob, components: [!Engine::Rect {}, !PavroKit::RectToRect { rectsPlaces: ["@Left", "@Right"], defaultPlace: -1 }] })");
    std::vector<bool> values;
    toggle->OnValueChanged.Add([&](bool on) { values.push_back(on); });
    app.Step();
    // A single step already has the knob at the right-hand place, so the starting value is set
    // without a slide. It is still announced, which is the first true in the list below.
    EXPECT_NEAR(Named("Knob")->LocalPosition().x, 40, 0.01f);

    toggle->Switch();
    app.RunFor(0.5f);
    // Half a second in, the knob is still between its two places; it arrives within 1.1 s.
    EXPECT_LT(std::abs(Named("Knob")->LocalPosition().x), 39);
    app.RunFor(0.6f);
    EXPECT_NEAR(Named("Knob")->LocalPosition().x, -40, 0.01f);
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its arguments.
    EXPECT_EQ(values, (std::vector{true, false}));
}

TEST(SelectableCellChain, GrowsOneCellAtATimeUnlessAListenerRefuses) {
    TestApp app({.files = {{"Cell.template.yaml",
                            R"(components: [!Engine::LayoutElement { preferredWidth: 100, preferredHeight: 50 },
                                                       !PavroKit::ChainCell { selectedWidth: 200, selectedHeight: 60 }])"}}});
    const auto chain = app.Spawn<SelectableCellChain>(R"(
components: [!Engine::HorizontalLayout {}, !PavroKit::SelectableCellChain { defaultCell: 0 }]
children: [{ from: Cell }, { from: Cell }, { from: Cell }])");
    const auto cells = chain->Owner()->GetComponentsInChildren<ChainCell>();
    // Lets the default cell 0 be selected and finish growing before the listeners are added, so
    // that it leaves no event.
    app.RunFor(1);
    std::string events;
    chain->OnCellAboutToBeSelected.Add([&](int cell) {
        // Refuses from inside the event that comes ahead of the selection. The refusal covers that
        // one selection, so cell 2 still goes through.
        if (cell == 1)
            chain->SuppressNextCellSelection();
    });
    chain->OnCellSelected.Add([&](int cell) { events += fmt::format("+{}", cell); });
    chain->OnCellDeselected.Add([&](int cell) { events += fmt::format("-{}", cell); });

    for (const int cell : {0, 1, 2, 3})
        chain->SelectCell(cell);
    app.RunFor(1);
    // Cell 0 was selected already, 1 is refused and 3 does not exist, so the one change is from 0
    // to 2, with the old cell let go first.
    EXPECT_EQ(events, "-0+2");
    EXPECT_EQ(app.TakeErrors("no cell 3"), 1);
    EXPECT_EQ(Vec2(cells[0]->Width(), cells[0]->Height()), Vec2(100, 50));
    EXPECT_EQ(Vec2(cells[2]->Width(), cells[2]->Height()), Vec2(200, 60));
}

TEST(SectionedSlider, MapsEachSectionOntoItsShareOfTheTrack) {
    struct Case {
        SectionedSlider::Separator separator;
        bool visual;
        float input, shown;
    };
    TestApp app;
    // A separator at 0.5 that is 0.1 wide takes 0.45 to 0.55 of the track. So 0.25, half of the
    // first section, shows at 0.225, and 0.75, half of the second, at 0.55 + 0.225 = 0.775. At
    // 0.02 the section is shorter than half the separator, and 0.01 shows unchanged. With visual
    // placement the separator sits at its third number: around 0.75 it takes 0.7 to 0.8, so 0.75
    // shows midway from 0.8 to 1, and a section ending at 1 stops at 0.7.
    for (const Case& c : {Case{{0.5f, 0.1f, 0}, false, 0.25f, 0.225f}, Case{{0.5f, 0.1f, 0}, false, 0.5f, 0.45f},
                          Case{{0.5f, 0.1f, 0}, false, 0.75f, 0.775f}, Case{{0.02f, 0.1f, 0}, false, 0.01f, 0.01f},
                          Case{{0.5f, 0.1f, 0.75f}, true, 0.75f, 0.9f}, Case{{1, 0.1f, 0.75f}, true, 1, 0.7f}}) {
        const auto slider = app.Spawn<SectionedSlider>(fmt::format(
            "components: [!Engine::Slider {{}}, !PavroKit::SectionedSlider {{ useVisualPlacement: {} }}]", c.visual));
        slider->CreateSeparators({c.separator});
        slider->Set(c.input);
        EXPECT_NEAR(slider->GetComponent<Engine::Slider>()->Value(), c.shown, 1e-5f) << c.input;
    }
}

TEST(PavroCalendar, ShowsTheMonthsDaysAfterItsLeadingFillers) {
    std::string children, slots, fillers;
    // 31 slots hold the longest month, and six fillers the widest lead before a first day.
    for (int i = 0; i < 31; ++i) {
        children += fmt::format(
            R"({{ name: D{}, components: [!Engine::Label {{}}, !PavroKit::PavroCalnderSlot {{ dayTXT: "@" }}] }},)", i);
        slots += fmt::format(R"("@D{}",)", i);
    }
    for (int i = 0; i < 6; ++i) {
        children += fmt::format("{{ name: F{} }},", i);
        fillers += fmt::format(R"("@F{}",)", i);
    }
    TestApp app;
    const auto calendar = app.Spawn<PavroCalendar>(fmt::format(R"({{ children: [{}], components: [!Engine::Label {{}},
            !PavroKit::PavroCalender {{ monthNameTXT: "@", slots: [{}], initialEmptyslots: [{}] }}] }})",
                                                               children, slots, fillers));
    const auto active = [&] {
        return std::ranges::count_if(calendar->Owner()->Children(), &SceneObject::IsActiveSelf);
    };

    calendar->DisplayMonth(2026, 2);
    // Weeks start on Monday here: 1 February 2026 is a Sunday, so six fillers come before its 28
    // days.
    EXPECT_EQ(active(), 6 + 28);
    EXPECT_EQ(calendar->GetComponent<Engine::Label>()->Text(), "February");
    // June 2026 starts on a Monday. The same calendar must hide all six fillers again and bring
    // back days 29 and 30, which February had hidden.
    calendar->DisplayMonth(2026, 6);
    EXPECT_EQ(active(), 0 + 30);
    // Slots count from 0, so D29 shows day 30.
    EXPECT_EQ(Named("D29")->GetComponent<Engine::Label>()->Text(), "30");
}

TEST(PagedScrollRect, SnapsExactlyAndCopesWithFewerThanTwoPages) {
    TestApp app;
    const auto pages = app.Spawn<KUtilities::PagedScrollRect>(R"(
components: [!Engine::Rect { size: 100 }, !Engine::ScrollView { content: "@Pages", horizontal: true, vertical: false },
             !PavroKit::KUtilities::PagedScrollRect {}]
children: [{ name: Pages, components: [!Engine::Rect { size: [500, 100] }] }])");
    const auto view = pages->GetComponent<Engine::ScrollView>();
    // Content of 500 in a view of 100 makes five pages, 0.25 apart. A drag from page 1 to 0.33 is
    // 0.32 of a page onward and turns it, while one to 0.3 is 0.2 and falls back. From page 0, 0.6
    // is 2.4 pages and goes on to 3, and 0.55 is 2.2 and settles on 2. Dragging back from 3 to 0.6
    // lands on 2, and past the end the last page holds.
    for (const auto& [from, draggedTo, page] :
         {std::tuple{1, 0.33f, 2}, {1, 0.3f, 1}, {0, 0.6f, 3}, {0, 0.55f, 2}, {3, 0.6f, 2}, {4, 1.2f, 4}}) {
        pages->GoToPage(from, true);
        view->SetHorizontalNormalizedPosition(draggedTo);
        pages->OnEndDrag({});
        app.Step(2, 0.2f);
        EXPECT_EQ(pages->CurPageIndex(), page) << draggedTo;
        EXPECT_NEAR(view->HorizontalNormalizedPosition(), static_cast<float>(page) / 4, 1e-5f);
    }
    pages->GoToPage(5);
    EXPECT_EQ(app.TakeErrors("out of range"), 1);

    // A page's position is its index over the count less one, so one page would mean dividing by
    // zero; both counts must rest at 0.
    for (const int count : {1, 0}) {
        pages->ChangePagesCount(count);
        EXPECT_TRUE(pages->IsOnFirstPage());
        EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0, 1e-5f);
    }
}

TEST(TabGroup, AButtonClosesTheOpenTabAndOpensItsOwn) {
    TestApp app;
    const auto group = app.Spawn<KUtilities::TabGroup>(R"(
components: [!PavroKit::KUtilities::TabGroup { tabs: [{ tabButton: "@A" }, { tabButton: "@B" }] }]
children: [{ name: A, components: [!Engine::Button {}] }, { name: B, components: [!PavroKit::KUtilities::TabButton {}] }])");
    std::string events;
    group->OnTabOpened.Add([&](int tab) { events += fmt::format("+{}", tab); });
    group->OnTabClosed.Add([&](int tab) { events += fmt::format("-{}", tab); });
    app.Step();
    Named("B")->GetComponent<Engine::Button>()->Press();
    // Tab 1 is open by now, so asking for it again adds no event.
    group->OpenTab(1);
    EXPECT_EQ(events, "-0+1");
    EXPECT_TRUE(Named("A")->GetComponent<Engine::Button>()->Interactable());
    // The open tab's button cannot be pressed, and the closed one's can be again. This holds for a
    // plain button (A) as for a TabButton (B).
    EXPECT_FALSE(Named("B")->GetComponent<Engine::Button>()->Interactable());
}

TEST(UISkin, StaysLoadedUntilItsLastReceiverLetsGo) {
    TestApp app({.files = {{"Gold.asset.yaml", R"(!PavroKit::UISkin { colors: [{ id: Frame, value: "#f00" }] })"}}});
    const auto skin = Engine::Resources::Load<UISkin>("Gold");
    std::array<Ref<UISkinReceiver>, 2> receivers;
    for (auto& receiver : receivers) {
        receiver = app.Spawn<UISkinReceiver>(R"(components: [!Engine::Image {},
            !PavroKit::UISkinReceiver { graphicColors: [{ id: Gem }, { id: Frame, values: ["@"] }] }])");
        receiver->ApplySkin(skin);
        // The colour is applied although the receiver lists the unknown Gem ahead of Frame; each
        // receiver reports Gem once, hence two errors.
        EXPECT_EQ(receiver->GetComponent<Engine::Image>()->Color(), Color(1, 0, 0, 1));
    }
    EXPECT_EQ(app.TakeErrors("Couldn't find the graphic color with the ID Gem."), 2);

    receivers[0]->SetEnabled(false);
    // The other receiver still uses the skin, so its colours stay. Once that one is disabled too
    // they are let go, though the test itself still holds the skin.
    EXPECT_TRUE(skin->TryGetColor("Frame"));
    receivers[1]->SetEnabled(false);
    EXPECT_FALSE(skin->TryGetColor("Frame"));
}

TEST(TextIndentLevels, TagsEveryLineAndBreaksEachOnlyOnce) {
    TestApp app;
    const auto indents = app.Spawn<TextIndentLevels>(R"(
components: [!Engine::Rect { size: [120, 400] }, !Engine::Label { fontSize: 30, alignment: TopLeft },
  !PavroKit::TextIndentLevels { tmproTXT: "@", myRT: "@", indentLevels: [{ DescentLevel: 0.12, IndentLevel: 0.2 }] }])");
    indents->AdaptTextToIndentLevels("Hello there\nyou");
    // A width of 120 wraps the text after Hello, and that wrap is written out as a newline so that
    // the next line can start with its own tag. The newline that was typed before "you" must not
    // be doubled by this. The first line lies above the indent level and gets 0%; the two below it
    // get 0.2 as 20%.
    EXPECT_EQ(indents->GetComponent<Engine::Label>()->Text(), "<pos=0%>Hello \n<pos=20%>there\n<pos=20%>you");
}

}
}
