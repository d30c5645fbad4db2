/*
 * Drives the whole game over saves that are unreadable, cut short or damaged in their log, and
 * checks what the player reads, what is kept beside the save and which values survive. The first
 * three tests put real bytes into a temporary folder and launch the game on them. The last swaps
 * the file for a backend that reports whatever notices the test hands it, so that one launch can
 * walk through the messages on a given screen and window size. Messages are found by a piece of
 * their text; popups are answered with Confirm, while strips are left to go by themselves.
 */
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "engine/text/Label.h"
#include "engine/ui/Rect.h"
#include "kit/Files.h"
#include "play/Game.h"
#include "presentation/services/FleetingMessages.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace Testing {
namespace {

using Engine::Scenes;
using Engine::StoreNotice;
using enum StoreNotice::Kind;

/// The text of a label on the screen that holds `fragment`, or nothing.
std::string ShownText(std::string_view fragment) {
    // The first label that contains the fragment wins and its whole text is returned, so a caller
    // can search for one phrase and then check a path elsewhere in the same message.
    for (const auto& label : Scenes::FindAll<Engine::Label>())
        if (label->Text().find(fragment) != std::string::npos)
            return label->Text();
    return "";
}

TEST(SaveNotice, AnUnreadableSaveIsToldOnTheScreenUntilThePlayerHasSeenIt) {
    const TemporaryFolder folder;
    const std::string garbage(8192, 'x');
    folder.Write("save.db", garbage);
    Game game("", 1, [&] { Engine::Store::Open(Engine::OpenSaveFile(folder.Path() / "save.db")); });
    EXPECT_EQ(game.TakeErrors("is unreadable"), 1);

    ASSERT_TRUE(game.RunUntil([] { return !ShownText("Save could not be read").empty(); }));
    // The notice must not wait for the splash to end, so the scene is checked as soon as the text
    // appears.
    EXPECT_EQ(Scenes::Active().name, "Splash");
    game.RunFor(1);
    Game::Photograph("save-set-aside-splash");

    // A new player's first level follows the splash, and the popup comes again until it is answered.
    ASSERT_TRUE(game.RunUntilScene("Intro"));
    ASSERT_TRUE(game.RunUntil([] { return CanTap("Question/Window/Confirm"); }));
    EXPECT_THAT(ShownText("a new game has begun"), testing::HasSubstr((folder.Path() / "save.db.unreadable").string()));
    game.RunFor(1);
    Game::Photograph("save-set-aside-level");
    TapWhenReady(game, "Question/Window/Confirm");
    game.RunFor(1);
    EXPECT_EQ(ShownText("Save could not be read"), "");

    // The unreadable bytes are kept unchanged under the new name. The restart then opens the save
    // that replaced them, so nothing is told a second time.
    EXPECT_EQ(folder.Read("save.db.unreadable"), garbage);
    game.Restart();
    game.RunFor(3);
    EXPECT_EQ(ShownText("Save could not be read"), "");
}

TEST(SaveNotice, ASaveCutShortIsFilledInFromTheCopyOfTheLastLaunchAndToldOnTheScreen) {
    const TemporaryFolder folder;
    const auto open = [&] { Engine::Store::Open(Engine::OpenSaveFile(folder.Path() / "save.db")); };
    {
        // The scope ends this launch before the next one opens the same file.
        Game game("", 1, open);
        game.RunFor(1);
    }
    std::map<std::string, Engine::StoreValue> played;
    {
        // This launch finds the save sound, and keeps a copy of it.
        Game game("", 1, open);
        // Reads each key both as text and as a number and joins the two, so that a change in
        // either reading shows in the comparison with the third launch.
        for (const std::string& key : Engine::Store::Keys())
            played.emplace(key, Engine::Store::GetString(key, "?") + std::to_string(Engine::Store::GetFloat(key, -1)));
    }
    std::string file = folder.Read("save.db");
    // Without this guard, a file shorter than 4096 bytes would make the unsigned subtraction below
    // wrap to a huge size.
    ASSERT_GT(file.size(), 4096u);
    file.resize(file.size() - 4096);
    folder.Write("save.db", file);

    Game game("", 1, open);
    EXPECT_EQ(game.TakeErrors("copy of the save that an earlier launch found sound"), 1);
    std::map<std::string, Engine::StoreValue> restored;
    // Read before the test runs the game any further, as in the second launch, so that play adds
    // no difference of its own.
    for (const std::string& key : Engine::Store::Keys())
        restored.emplace(key, Engine::Store::GetString(key, "?") + std::to_string(Engine::Store::GetFloat(key, -1)));
    EXPECT_EQ(restored, played);
    ASSERT_TRUE(game.RunUntil([] { return !ShownText("Part of your save was lost").empty(); }));
    // Kept as unreadable, since not even its table can be found.
    EXPECT_THAT(ShownText("taken from the copy kept at"),
                testing::HasSubstr((folder.Path() / "save.db.unreadable").string()));
    game.RunFor(1);
    Game::Photograph("save-restored-from-copy");
    TapWhenReady(game, "Question/Window/Confirm");
    game.RunFor(1);
    EXPECT_EQ(ShownText("Part of your save was lost"), "");
    EXPECT_EQ(folder.Read("save.db.unreadable"), file);
}

TEST(SaveNotice, ADamagedLogIsToldWithWhatItCost) {
    const TemporaryFolder folder;
    const std::filesystem::path save = folder.Path() / "save.db";
    Engine::Store::Open(Engine::OpenSaveFile(save));
    Engine::Store::SetInt("coins", 0);
    Engine::Store::Commit();
    // Turns the store away from the save file before the child process opens it. The committed 0
    // is what the coins would fall back to if none of the log could be read.
    Engine::Store::Open(Engine::MakeMemoryBackend());
    // A game killed after twelve commits of progress, each written before the next, which its log holds, one frame
    // for each.
    const auto playAndDie = [&] {
        Engine::Store::Open(Engine::OpenSaveFile(save));
        for (int frame = 1; frame <= 12; ++frame) {
            Engine::Store::SetInt("coins", frame);
            Engine::Store::Commit();
            // Without the flush, commits could be merged, and the log would hold fewer than the
            // twelve frames that the counts below rely on.
            Engine::Store::Flush();
        }
        // Leaves without running destructors or exit handlers, so the store is not closed in good
        // order and the log stays behind, as after a kill.
        _exit(0);
    };
    // The lambda runs in a child process, so its exit ends neither this test nor the temporary
    // folder, and the parent's store stays on the memory backend.
    EXPECT_EXIT(playAndDie(), testing::ExitedWithCode(0), "");
    std::string log = folder.Read("save.db-wal");
    // A bit of the fifth frame's page.
    log.at(32 + 4 * (24 + 4096) + 24 + 1000) ^= 0x10;
    // The changed byte is at 17536: 32 for the log's header, 4 * 4120 for four whole frames, 24
    // for the fifth frame's header and 1000 into its page. Reading stops at the first bad frame,
    // so the coins come back as 4, and 12 - 4 = 8 saves are reported lost.
    folder.Write("save.db-wal", log);

    Game game("", 1, [&] { Engine::Store::Open(Engine::OpenSaveFile(save)); });
    EXPECT_EQ(game.TakeErrors("is damaged"), 1);
    ASSERT_TRUE(game.RunUntil([] { return !ShownText("Some progress was lost").empty(); }));
    game.RunFor(1);
    Game::Photograph("save-log-damaged");
    EXPECT_THAT(ShownText("could not be read"), testing::HasSubstr("the last 8 saves of your progress"));
    EXPECT_THAT(ShownText("could not be read"), testing::HasSubstr((folder.Path() / "save.db-wal.damaged").string()));
    EXPECT_TRUE(folder.Read("save.db-wal.damaged") == log);
    EXPECT_EQ(Engine::Store::GetInt("coins"), 4);
}

/// A player's fresh save, which reports what the test tells it to.
class ReportingSave final : public Engine::StoreBackend {
public:
    Engine::StoreEntries Load() override { return {}; }
    void Save(std::span<const Change>, When) override {}
    // The exchange leaves the list empty, so a notice is handed over once and not again at the
    // next call.
    std::vector<StoreNotice> TakeNotices() override { return std::exchange(notices, {}); }

    std::vector<StoreNotice> notices;
};

struct Screen {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores. The name "splash" also selects the short wait in the test.
    std::string name;
    /// The first scene, or the splash.
    std::string scene;
    /// The scene that the player reaches from there.
    std::string reached;
};

std::string NameOf(const testing::TestParamInfo<std::tuple<Screen, Engine::Vec2Int>>& info) {
    const auto& [screen, size] = info.param;
    // The home screen in the tall window gives "home540x960".
    return fmt::format("{}{}x{}", screen.name, size.x, size.y);
}

/// Each kind of message, on each kind of screen, in a tall and a wide window.
class SaveNoticeOnEveryScreen : public testing::TestWithParam<std::tuple<Screen, Engine::Vec2Int>> {};

TEST_P(SaveNoticeOnEveryScreen, ThePopupCanBeAnsweredAndTheMessagesLieOnTheScreen) {
    const auto& [screen, size] = GetParam();
    const auto save = std::make_shared<ReportingSave>();
    Game game(screen.scene, 1, [&] {
        Engine::Screen::SetSize(size.x, size.y);
        Engine::Store::Open(save);
    });
    ASSERT_TRUE(game.RunUntilScene(screen.reached));
    // The splash ends by itself, so there the first notice must come almost at once to be seen on
    // it.
    game.RunFor(screen.name == "splash" ? 0.1f : 3);

    const std::string name = fmt::format("{} at {}x{}", screen.name, size.x, size.y);
    // As the store would report a repair, and later a full disk that makes room again.
    const auto tell = [&](StoreNotice notice, std::string_view photo) {
        save->notices = {std::move(notice)};
        game.RunFor(0.6f);
        // Named after the scene that it shows: the splash may have ended.
        Game::Photograph(fmt::format("save-{}-{}x{}-{}", Scenes::Active().name, size.x, size.y, photo));
    };
    const auto stripsLieOnTheScreen = [&] {
        const auto strips = Scenes::FindAll<PavroKit::FleetingMessage>();
        EXPECT_EQ(strips.size(), 1u) << name;
        for (const auto& strip : strips) {
            // Corner 0 is held against the window's origin and corner 2 against its size, so the
            // two opposite corners are enough to prove that the strip lies inside.
            const auto corners = strip->Owner()->GetComponent<Engine::Rect>()->WorldCorners();
            EXPECT_TRUE(corners[0].x >= 0 && corners[0].y >= 0 && corners[2].x <= size.x && corners[2].y <= size.y)
                << name;
        }
    };

    tell({Repaired, "save.db.damaged"}, "repaired");
    EXPECT_EQ(ShownText("repaired"), "Your damaged save was repaired.\nA copy of it was kept.");
    stripsLieOnTheScreen();
    // Lets the strip run out, so that it is not counted along with the next one.
    game.RunFor(2.1f);

    tell({DiskFull, {}}, "disk-full");
    EXPECT_TRUE(CanTap("Question/Window/Confirm")) << name;
    EXPECT_EQ(ShownText("The disk is full"), "The disk is full");
    TapWhenReady(game, "Question/Window/Confirm");
    game.RunFor(1);
    EXPECT_EQ(ShownText("The disk is full"), "");

    tell({SavedAgain, {}}, "saved-again");
    EXPECT_EQ(ShownText("saved again"), "Your progress is saved again.");
    stripsLieOnTheScreen();
    game.RunFor(2.1f);

    // What asks the player to know of a loss, or of a file that the game did not write, waits until it is answered.
    const std::tuple<StoreNotice, std::string_view, std::string_view> popups[] = {
        {{Restored, "/home/player/.local/share/pavro/save.db.damaged", std::chrono::system_clock::now()},
         "restored",
         "taken from the copy kept at"},
        {{Restored, "/home/player/.local/share/pavro/save.db.unreadable"}, "lost", "some of your progress is lost"},
        {{Restored, {}, std::chrono::system_clock::now()}, "missing", "the copy of it kept at"},
        {{Replaced, "/home/player/.local/share/pavro/save.db.replaced"},
         "replaced",
         "kept the file that was put there"},
        {{WrittenAgain, {}}, "written-again", "so the game wrote your progress again"},
    };
    // The three Restored notices differ in what they carry: a kept file and the copy's time, the
    // file alone, or the time alone. Each combination must lead to its own wording.
    for (const auto& [notice, photo, words] : popups) {
        tell(notice, photo);
        EXPECT_TRUE(CanTap("Question/Window/Confirm")) << name << " " << photo;
        EXPECT_NE(ShownText(words), "") << name << " " << photo;
        // An empty fragment is found in any label, so for a notice without a kept file this check
        // would prove nothing.
        if (!notice.keptAs.empty())
            EXPECT_NE(ShownText(notice.keptAs), "") << name << " " << photo;
        TapWhenReady(game, "Question/Window/Confirm");
        game.RunFor(1);
        EXPECT_EQ(ShownText(words), "") << name << " " << photo;
    }
}

// Four screens in two sizes make eight tests. "splash" and "level" launch alike, but the second
// goes on until the splash has led a new player into "Intro".
INSTANTIATE_TEST_SUITE_P(
    , SaveNoticeOnEveryScreen,
    testing::Combine(testing::Values(Screen{"splash", "", "Splash"}, Screen{"home", "Main Menu", "Main Menu"},
                                     Screen{"level", "", "Intro"}, Screen{"puzzle", "Puzzle", "Puzzle"}),
                     testing::Values(Engine::Vec2Int(540, 960), Engine::Vec2Int(1000, 700))),
    NameOf);

}
}
