#include "kit/Files.h"
#include "play/stress/RealGame.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

/// The game on a disk that fails every write of the save's writer, from the first frame to the close: what the frames
/// committed never gets there, and the game says so as it closes, in the log and by its exit status. In a window it
/// also shows a box, which no display here can show, and which `UnsavedMessage` words.
TEST(Close, WhatADiskThatFailsCouldNotSaveIsToldAndFailsTheExit) {
    for (const bool inAWindow : {false, true}) {
        SCOPED_TRACE(inAWindow ? "in a window" : "headless");
        const TemporaryFolder folder;
        const fs::path save = folder.Path() / "save.db";
        {
            const auto backend = Engine::OpenSaveFile(save);
            const Engine::StoreValue coins = 5.f;
            CommitWhole(*backend, std::array{Engine::StoreBackend::Change{"Coins_FLOAT_SV_VALUE", &coins}});
        }
        const Engine::StoreEntries before = Saved(save);

        // The same launch on a sound disk: what its frames commit, and so what the other cannot save.
        const TemporaryFolder sound;
        fs::copy(folder.Path(), sound.Path());
        const RunOptions options{.inAWindow = inAWindow};
        // Nowhere for a box to wait for a player.
        const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY="};
        const Ending played = RunGame(sound.Path() / "save.db", 30, noDisplay, {}, options);
        ASSERT_TRUE(played.Exited()) << played.output;
        const Engine::StoreEntries after = Saved(sound.Path() / "save.db");
        std::size_t changed = std::ranges::count_if(after, [&](const auto& entry) {
            const auto found = before.find(entry.first);
            return found == before.end() || found->second != entry.second;
        });
        changed += std::ranges::count_if(before, [&](const auto& entry) { return !after.contains(entry.first); });
        ASSERT_GT(changed, 0u) << "or the frames commit nothing that could be lost";

        std::vector<std::string> environment = {"LD_PRELOAD=" + Beside("libpavro_failing_writes.so").string(),
                                                "PAVRO_FAIL_FOLDER=" + fs::canonical(folder.Path()).string()};
        environment.insert(environment.end(), noDisplay.begin(), noDisplay.end());
        const Ending failed = RunGame(save, 30, environment, {}, options);
        EXPECT_TRUE(WIFEXITED(failed.status) && WEXITSTATUS(failed.status) == 1) << failed.output;
        EXPECT_THAT(failed.output, HasSubstr(fmt::format("The last progress could not be saved as the game closed, "
                                                         "and is lost: {} entries of the save are as they were before.",
                                                         changed)));
        EXPECT_THAT(failed.output, ContainsRegex("I/O error"));
        EXPECT_THAT(failed.output, Not(HasSubstr("seconds as the game closed")));
        // What was saved before is still there, whole.
        EXPECT_EQ(Saved(save), before);
    }
}

}
}
