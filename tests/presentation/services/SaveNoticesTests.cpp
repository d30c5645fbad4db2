/*
 * Feeds storage notices to the game through a fake save backend and checks how the player hears of
 * them: in popups that wait for OK, or in strips that pass by themselves. A test fills the
 * backend's list or makes its writes fail, steps the app so that the notices are picked up, and
 * reads the labels of the spawned templates. Two notices are already waiting at launch, so the
 * tests that follow other notices first press those away.
 */
#include "core/settings/PavroSettings.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "engine/text/Label.h"
#include "kit/TestApp.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/services/FleetingMessages.h"
#include "presentation/services/GenericPopup.h"
#include "presentation/services/SaveNotices.h"

#include <gmock/gmock.h>

namespace PavroKit {
namespace {

using Engine::Scenes;
using Engine::StoreNotice;
using enum StoreNotice::Kind;
using testing::ElementsAre;
using testing::HasSubstr;

/// A save that reports what the test tells it to, and that cannot be written while `full` is set.
class ReportingSave final : public Engine::StoreBackend {
public:
    Engine::StoreEntries Load() override { return {}; }
    // The throw stands in for a failed commit. The changes themselves are dropped, as no test
    // reads them back.
    void Save(std::span<const Change>, When) override {
        if (full)
            throw std::runtime_error("database or disk is full");
    }
    // Hands the list over and leaves it empty, so a notice is delivered once however often the
    // store asks.
    std::vector<StoreNotice> TakeNotices() override { return std::exchange(notices, {}); }

    std::vector<StoreNotice> notices;
    bool full = false;
};

class SaveNoticesTest : public testing::Test {
protected:
    /// The popup is shown, with that title.
    static std::string PopupTitle() {
        // An absent group and a hidden one both give an empty title, so a test can check that no
        // popup is showing without knowing whether one was ever built.
        const auto group = Scenes::Find<KUI::UIElementsGroup>();
        return group && group->Visible ? Text("Title") : "";
    }

    static std::string Text(std::string_view path) {
        return Scenes::FindObject(path)->GetComponent<Engine::Label>()->Text();
    }

    static std::vector<std::string> Strips() {
        std::vector<std::string> texts;
        for (const auto& strip : Scenes::FindAll<FleetingMessage>())
            texts.push_back(strip->Owner()->GetComponent<Engine::Label>()->Text());
        return texts;
    }

    // Needs a popup on the screen, because the button is looked up by name and used without a
    // check.
    static void PressOK() { Scenes::FindObject("Confirm")->GetComponent<KButton>()->Press(); }

    // Declared before the app on purpose: members are built in this order, and the app's
    // beforeStart already uses the save while the app is being constructed.
    const std::shared_ptr<ReportingSave> save = std::make_shared<ReportingSave>();
    Testing::TestApp app{{.files =
                              {
                                  {"Pavro Settings/Popup.asset.yaml",
                                   "!PavroKit::GenericPopupSettings { Enabled: true, BasicPopups: [Popup] }"},
                                  {"Pavro Settings/Messages.asset.yaml", "!PavroKit::FleetingMessagesSettings {}"},
                                  {"Next.scene.yaml", "children: []"},
                                  {"Popup.template.yaml", R"(
components: [!Engine::Canvas {}, !PavroKit::GenericPopupObject { popupUIEG: "@Group", titleTXT: "@Title",
  infoTXT: "@Info", confirmBtn: "@Confirm", confirmBtnTXT: "@Confirm", cancelBtn: "@Cancel", cancelBtnTXT: "@Cancel" }]
children:
  - { name: Group, components: [!PavroKit::KUI::UIElementsGroup {}] }
  - { name: Title, components: [!Engine::Label {}] }
  - { name: Info, components: [!Engine::Label {}] }
  - { name: Confirm, components: [!Engine::Label {}, !PavroKit::KButton {}] }
  - { name: Cancel, components: [!Engine::Label {}, !PavroKit::KButton {}] })"},
                                  {"UI/FleetingMessages_Canvas.template.yaml", R"(
components: [!Engine::Canvas {}]
children:
  - { name: Strip, components: [!Engine::Label {}, !Engine::CanvasGroup {}, !PavroKit::FleetingMessage { messageTXT: "@", canvasGroup: "@" }] }
  - { name: Place, components: [!Engine::Rect {}] })"},
                              },
                          .hooks = {&PavroSettings::Initialize, &GenericPopup::Initialize,
                                    &FleetingMessages::Initialize, &SaveNotices::Initialize},
                          .beforeStart = [this] {
                              // The notices are in place before the store opens on this backend,
                              // as they would be after a launch that found a bad save.
                              save->notices = {{SetAside, "/saves/save.db.unreadable"}, {DiskFull, {}}};
                              Engine::Store::Open(save);
                          }}};
};

TEST_F(SaveNoticesTest, WhatAsksSomethingOfThePlayerWaitsInAPopupUntilTheyHaveSeenItAlsoAcrossScenes) {
    // The notices wait at this point; the popup comes with the first frame.
    EXPECT_EQ(PopupTitle(), "");
    app.Step();
    EXPECT_EQ(PopupTitle(), "Save could not be read");
    EXPECT_THAT(Text("Info"), HasSubstr("a new game has begun"));
    EXPECT_THAT(Text("Info"), HasSubstr("/saves/save.db.unreadable"));
    EXPECT_EQ(Text("Confirm"), "OK");
    // The popup offers a single button, so the template's Cancel is not to be found while it
    // shows.
    EXPECT_FALSE(Scenes::FindObject("Cancel"));

    // The popup has not been answered, so it has to come back in the next scene with the same
    // notice and not move on to the second one.
    Scenes::Load("Next");
    app.Step(2);
    EXPECT_EQ(PopupTitle(), "Save could not be read");
    // OK is what moves the queue on: the disk notice came second in the list and shows one frame
    // after the press.
    PressOK();
    app.Step();
    EXPECT_EQ(PopupTitle(), "The disk is full");
    EXPECT_THAT(Text("Info"), HasSubstr("as soon as there is room"));

    // A commit that fails is told once, however often it is tried again.
    save->full = true;
    // Both changes are tried while writes throw, and the disk popup is still open. The failure
    // queues behind it and shows after the next OK.
    Engine::Store::SetInt("Coins", 1);
    app.Step(3);
    Engine::Store::SetInt("Coins", 2);
    app.Step(3);
    PressOK();
    app.Step();
    EXPECT_EQ(PopupTitle(), "Progress not saved");
    PressOK();
    // A full second, a press and a scene change follow with the disk still failing, so a repeated
    // notice would have had time to appear.
    app.RunFor(1);
    EXPECT_EQ(PopupTitle(), "");
    Scenes::Load("Next");
    app.Step(2);
    EXPECT_EQ(PopupTitle(), "");
    // The log keeps to the same rule as the popup: two failed changes, one error.
    EXPECT_EQ(app.TakeErrors("Progress could not be saved"), 1);
    // The disk is still broken as the test's launch closes.
    app.AllowErrors("could not be saved as the game closed");
}

TEST_F(SaveNoticesTest, ADamagedLogSaysHowManySavesItCost) {
    // Works off the two notices from the launch, so that the popups further down come from this
    // test alone.
    app.Step();
    PressOK();
    app.Step();
    PressOK();
    app.RunFor(1);

    // One notice with 8 lost saves and one with 1 cover both wordings, "the last 8 saves" and "the
    // last save".
    save->notices = {{.kind = LogSetAside, .keptAs = "/saves/save.db-wal.damaged", .lostCommits = 8},
                     {.kind = LogSetAside, .keptAs = "/saves/save.db-wal.damaged-2", .lostCommits = 1}};
    app.Step();
    EXPECT_EQ(PopupTitle(), "Some progress was lost");
    EXPECT_THAT(Text("Info"), HasSubstr("the last 8 saves of your progress could not be read"));
    // The "<" right after the path pins its end. Without it the text would also match the second
    // notice, whose path goes on with "-2".
    EXPECT_THAT(Text("Info"), HasSubstr("/saves/save.db-wal.damaged<"));
    PressOK();
    app.Step();
    EXPECT_THAT(Text("Info"), HasSubstr("the last save of your progress could not be read"));
}

TEST_F(SaveNoticesTest, ARepairAndSavingAgainPassAsFleetingMessages) {
    app.Step();
    PressOK();
    app.Step();
    PressOK();
    app.RunFor(1);

    // Neither notice asks anything of the player, so both become strips and the popup stays away.
    save->notices = {{Repaired, "/saves/save.db.damaged"}, {SavedAgain, {}}};
    app.Step();
    // ElementsAre compares position by position, so this also fixes the order of the strips as
    // that of the notices, and that there are exactly two.
    EXPECT_THAT(Strips(), ElementsAre(HasSubstr("damaged save was repaired.\nA copy of it was kept"),
                                      "Your progress is saved again."));
    EXPECT_EQ(PopupTitle(), "");
    // No press is needed here: the strips are gone after three seconds.
    app.RunFor(3);
    EXPECT_THAT(Strips(), testing::IsEmpty());
}

}
}
