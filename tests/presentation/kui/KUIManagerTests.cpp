/*
 * Drives KUIManager through menu switches, back navigation and a scene without menus, and
 * SFXManager through duplicate instances and clip playback. The manager tests spawn one shared
 * scene description, send requests, and compare the names of the visible elements with an expected
 * string. Since a menu switch may wait for the old menu to hide, the amount of time run between a
 * request and its check matters.
 */
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "kit/TestApp.h"
#include "presentation/kui/KUIManager.h"
#include "presentation/kui/SFXManager.h"

using namespace PavroKit;
using namespace PavroKit::KUI;
using Testing::TestApp;

namespace {

// Home and Shop link to each other and share Coins, which therefore stays up when one gives way to
// the other. Home hides in 0.8 seconds and has SwitchAfter at 0.5, which puts the switch at 0.8 *
// 0.5 = 0.4 seconds.
constexpr auto menus = R"(
components: [!Engine::Canvas {}, !PavroKit::KUI::KUIManager {}]
children:
  - name: Home
    components:
      - !PavroKit::KUI::UIElement { HidingDuration: 0.8 }
      - !PavroKit::KUI::Menu { AnimatedElements: ["@"], SharedAnimatedElements: ["@Coins"], NextMenu: "@Shop", SwitchAfter: 0.5 }
  - { name: Shop, components: [!PavroKit::KUI::Menu { SharedAnimatedElements: ["@Coins"], PreviousMenu: "@Home" }] }
  - { name: Credits, components: [!PavroKit::KUI::Menu {}] }
  - { name: Coins, components: [!PavroKit::KUI::UIElement {}] }
  - { name: Drawer, components: [!PavroKit::KUI::SideMenu {}] }
  - { name: Ask, components: [!PavroKit::KUI::Popup {}] }
  - { name: Insist, components: [!PavroKit::KUI::Popup { OverrideBack: true }] }
)";

/// The names of everything that is visible.
std::string Shown() {
    std::string names;
    // Inactive objects are searched too, so the Visible flag alone decides what is listed. Home
    // carries two matching components, and the ends_with check keeps its name from appearing twice
    // as long as they come one after the other.
    for (const auto& part : Engine::Scenes::FindAll<KUIElementBase>(Engine::Inactive::Include))
        if (part->Visible && !names.ends_with(part->Name() + " "))
            names += part->Name() + " ";
    return names;
}

}

TEST(KUIManager, ADelayedSwitchKeepsSharedElementsAndIgnoresOtherRequests) {
    TestApp app;
    const auto manager = app.Spawn<KUIManager>(menus);
    app.Step();
    EXPECT_EQ(Shown(), "Home Coins ");

    manager->NextMenu();
    // The switch to Shop is still waiting, so this request is dropped instead of queued.
    manager->OpenMenu("Credits");
    app.RunFor(0.35f);
    // At 0.35 seconds Home already counts as invisible and Shop has not been opened; at 0.45 the
    // switch is over.
    EXPECT_EQ(Shown(), "Coins ");
    app.RunFor(0.1f);
    EXPECT_EQ(Shown(), "Shop Coins ");

    manager->OpenMenu("Nowhere");
    EXPECT_EQ(app.TakeErrors("There's no menu named \"Nowhere\""), 1);
    manager->OpenMenu("Credits");
    // Credits shares nothing, so Coins goes away together with Shop.
    EXPECT_EQ(Shown(), "Credits ");
}

TEST(KUIManager, BackLeavesThePopupThenTheSideMenuThenTheMenu) {
    TestApp app;
    const auto manager = app.Spawn<KUIManager>(menus);
    app.Step();
    manager->OpenMenu("Shop");
    manager->OpenSideMenu("Drawer");
    manager->OpenPopup("Ask");
    manager->OpenPopup("Insist");

    manager->Back();
    // Back leaves Insist open because of its OverrideBack, while opening Insist has already closed
    // Ask. No frame has run since OpenMenu, so Shop is still waiting for its turn and is not
    // listed.
    EXPECT_EQ(Shown(), "Coins Drawer Insist ");
    // ForceBack closes the popup despite OverrideBack, which leaves the side menu for the next
    // Back.
    manager->ForceBack();
    manager->Back();
    EXPECT_EQ(Shown(), "Coins ");

    // The key takes the same way back as the call, here to Shop's PreviousMenu. The second that
    // follows gives the switch time to finish.
    Engine::InputFeed::PressKey(Engine::Key::Escape);
    app.RunFor(1);
    EXPECT_EQ(Shown(), "Home Coins ");
}

TEST(KUIManager, GoesNowhereWithoutAMenu) {
    TestApp app;
    const auto manager = app.Spawn<KUIManager>("components: [!PavroKit::KUI::KUIManager {}]");
    app.Step();
    // None of these requests has a menu to act on, and they must pass without an error or a menu
    // being set.
    manager->Back();
    manager->ForceBack();
    manager->NextMenu();
    EXPECT_FALSE(manager->CurActiveMenu);
}

TEST(SFXManager, TheFirstOneStaysAndUsesItsSourcesInTurn) {
    TestApp app;
    const auto spawn = [&app] {
        return app.Spawn<SFXManager>(R"(
components: [!PavroKit::KUI::SFXManager { Sources: ["@A", "@B"] }]
children: [{ name: A, components: [!Engine::AudioSource {}] }, { name: B, components: [!Engine::AudioSource {}] }]
)");
    };
    const auto popup = app.Spawn<Popup>("components: [!PavroKit::KUI::Popup { ShowingClip: {} }]");
    // The popup has a clip to play but no manager exists yet, which is reported once.
    popup->ChangeVisibility(true);
    EXPECT_EQ(app.TakeErrors("no SFXManager in the scene"), 1);

    const auto first = spawn();
    const auto second = spawn();
    app.Step();
    // The later instance is destroyed and its reference turns false, so Instance() goes on meaning
    // the first.
    EXPECT_FALSE(second);

    for (const float volume : {0.1f, 0.2f, 0.3f})
        SFXManager::Instance()->PlayClip(popup->ShowingClip, volume);
    // Two sources take three clips in turn: 0.1 goes to A, 0.2 to B and 0.3 to A again, replacing
    // the first volume.
    EXPECT_EQ(first->Sources[0]->Volume(), 0.3f);
    EXPECT_EQ(first->Sources[1]->Volume(), 0.2f);
}
