#include "economy/consumables/ConsumableMerchant.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "engine/time/DateTime.h"
#include "kit/Files.h"
#include "play/Game.h"

#include <sstream>

using namespace PavroKit;
using Engine::DateTime;
using Engine::WallClock;
using Testing::Game;
using Testing::TapWhenReady;

namespace {

float Energy() {
    return Consumables::ConsumableMerchant::GetConsumableByName("Energy")->Value();
}

/// The seconds that the energy bar counts down, read from its text; frames move the clock on, so it is not exact.
int Countdown() {
    int seconds = 0;
    std::istringstream text(Testing::TextOf("Energy Bar/Timer"));
    for (std::string part; std::getline(text, part, ':');)
        seconds = seconds * 60 + std::stoi(part);
    return seconds;
}

/// A player at home on a save file of their own, with a device clock that moves only when the test says so.
class Clock : public testing::Test {
protected:
    void Launch(DateTime at) {
        now = at;
        game.reset();
        game = std::make_unique<Game>("Main Menu", 1, [this] {
            WallClock::Set(now);
            Engine::Store::Open(Engine::OpenSaveFile(folder.Path() / "save.db"));
        });
        game->RunFor(1);
    }

    /// Moves the device's clock, as its owner or a trip would, while the game runs.
    void SetClock(DateTime at) {
        now = at;
        WallClock::Set(now);
        game->RunFor(2);
    }

    const DateTime rightTime{2024, 2, 21, 12};
    Testing::TemporaryFolder folder;
    DateTime now;
    std::unique_ptr<Game> game;
};

}

TEST_F(Clock, EnergySpentWhileTheClockWasAYearAheadComesBackOnceItIsRight) {
    Launch(rightTime.AddDays(365));
    ASSERT_EQ(Energy(), 5);
    PlayAndGiveUp(*game);
    PlayAndGiveUp(*game);
    EXPECT_EQ(Energy(), 3);

    // The unit under way starts again, rather than waiting a year for the time that the clock once read.
    Launch(rightTime);
    EXPECT_EQ(Energy(), 3);
    EXPECT_NEAR(Countdown(), 600, 3);
    Game::Photograph("clock-put-right");
    SetClock(rightTime.AddMinutes(10).AddSeconds(1));
    EXPECT_EQ(Energy(), 4);
    EXPECT_NEAR(Countdown(), 599, 3);
    SetClock(rightTime.AddMinutes(30).AddSeconds(1));
    EXPECT_EQ(Energy(), 6);

    // A move three time zones west sets the clock back: the unit under way starts again, and the next comes as usual.
    SetClock(now.AddHours(-3));
    EXPECT_EQ(Energy(), 6);
    EXPECT_NEAR(Countdown(), 600, 3);
    SetClock(now.AddMinutes(10).AddSeconds(1));
    EXPECT_EQ(Energy(), 7);

    Launch(now);
    EXPECT_EQ(Energy(), 7);
    EXPECT_NEAR(Countdown(), 599, 3);
}
