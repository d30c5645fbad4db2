/*
 * Drives the puzzle and the wheel on a real save file, keeps a running note of what was on screen
 * as each frame ended, and later checks a save's entries against that note. The play helpers open
 * the save as the game launches; the real-time stepping then updates one note after each frame and
 * hands it on. The checks read only that note and the loaded entries, so they need no running
 * game. Both sides find the wheel's entries by key prefix and use -1 for an absent one, so absent
 * compares equal to absent.
 */
#include "play/stress/Shown.h"

#include "economy/rewards/ItemRewarder.h"
#include "engine/device/Screen.h"
#include "engine/storage/Store.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "puzzle/flow/Level.h"

#include <thread>

namespace Testing {

namespace {

using Engine::Store;
using Engine::StoreEntries;
using PavroKit::Consumables::ItemRewarder;

constexpr std::string_view sectionClockKey = "LATEST_LEVEL_SECTION_CLOCK";
constexpr std::string_view freeSpinsPrefix = "PAVRO_SPINNING_WHEEL_FREE_SPINS_";
constexpr std::string_view owedSlotPrefix = "PAVRO_SPINNING_WHEEL_OWED_SLOT_";

std::optional<std::string> KeyBeginning(std::string_view prefix) {
    for (const std::string& key : Store::Keys())
        if (key.starts_with(prefix))
            return key;
    return std::nullopt;
}

// An entry whose key fits but whose value is no int is passed over, and the search goes on.
int IntIn(const StoreEntries& entries, std::string_view prefix, int fallback) {
    for (const auto& [key, value] : entries)
        if (key.starts_with(prefix))
            if (const int* number = std::get_if<int>(&value))
                return *number;
    return fallback;
}

// `save` and `more` are captured by value, so the callback does not depend on the caller's
// arguments. `more` runs last because it may write to the store, which must be open by then.
std::function<void()> OnTheSave(const std::filesystem::path& save, std::function<void()> more) {
    return [save, more] {
        Engine::Screen::SetSize(540, 960);
        Store::Open(Engine::OpenSaveFile(save));
        more();
    };
}

}

void Shown::Record() {
    ++frames;
    // Without a section the last clock seen stays.
    if (const auto section = Engine::Scenes::Find<PavroKit::Puzzle::LevelSection>())
        clock = section->Clock();
    // A prize is owed from the frame of its draw to that in which it is paid.
    if (const std::optional<std::string> owed = KeyBeginning(owedSlotPrefix); owed && (draws == 0 || prizeShown)) {
        // The entry stays for many frames, so a draw counts only if it is the first or the
        // previous prize has been shown; otherwise each frame would count it again.
        ++draws;
        drawnSlot = Store::GetInt(*owed);
        const std::optional<std::string> spins = KeyBeginning(freeSpinsPrefix);
        spinsLeft = spins ? Store::GetInt(*spins) : -1;
        prizeShown = false;
    }
    if (draws > 0 && ItemRewarder::IsScreenVisible())
        prizeShown = true;
}

void PlayInRealTime(TestApp& game, std::function<void(const Shown&)> shown) {
    using Clock = std::chrono::steady_clock;
    // The note and the due time live in the callback itself, so draws are counted from this call
    // on.
    game.afterEachFrame = [shown = std::move(shown), seen = Shown(), next = Clock::now()]() mutable {
        seen.Record();
        shown(seen);
        // Lost time is not caught up: if a frame due to end at 16.7 ms ends at 30, the next one
        // starts at once and the one after it at 46.7, not 33.3.
        next = std::max(next + std::chrono::nanoseconds(1'000'000'000 / 60), Clock::now());
        std::this_thread::sleep_until(next);
    };
}

std::unique_ptr<Game> LaunchThePuzzle(const std::filesystem::path& save) {
    return std::make_unique<Game>("Puzzle", 1, OnTheSave(save, [] {
                                      Store::SetInt("LATEST_LEVEL_INDEX", 0);
                                      Store::SetInt("LATEST_LEVEL_SECTION_INDEX", 0);
                                      Store::SetInt("LATEST_LEVEL_NUMBER", 1);
                                  }));
}

std::unique_ptr<Game> LaunchAtHome(const std::filesystem::path& save) {
    return std::make_unique<Game>("Main Menu", 1, OnTheSave(save, [] { Engine::WallClock::Set({2024, 2, 21, 12}); }));
}

void SpinTheWheel(Game& game) {
    TapWhenReady(game, "Open Wheel");
    for (int spin = 0; spin < 3; ++spin) {
        TapWhenReady(game, "Free Spin");
        if (!game.RunUntil(&ItemRewarder::IsScreenVisible, 15))
            throw std::runtime_error("no prize was shown");
        game.RunFor(0.5f);
        TapWhenReady(game, "Claim");
        game.RunFor(0.5f);
    }
}

// The clock is kept as text; a value of another type or one that does not parse also gives 0.
double SectionClockIn(const StoreEntries& entries) {
    const auto clock = entries.find(sectionClockKey);
    if (clock == entries.end())
        return 0;
    const auto* text = std::get_if<std::string>(&clock->second);
    return text ? Engine::Format::ParseDouble(*text).value_or(0) : 0;
}

std::optional<std::string> WheelFault(const Shown& shown, const StoreEntries& entries) {
    const int owed = IntIn(entries, owedSlotPrefix, -1);
    const int spins = IntIn(entries, freeSpinsPrefix, -1);
    const auto fault = [&](std::string_view what) {
        return fmt::format("{}: after draw {} (slot {}, {} free spins left, its prize {}shown), the save owes {} and "
                           "has {} free spins",
                           what, shown.draws, shown.drawnSlot, shown.spinsLeft, shown.prizeShown ? "" : "not ", owed,
                           spins);
    };
    // Comes before the slot check, since a newer draw may owe another slot. With 2 spins left
    // after a shown prize, a save that owes one and has 1 spin holds the next draw whole; with 0
    // it is a fault. Before the first draw there is no count to compare with, so any is accepted.
    if ((shown.draws == 0 || shown.prizeShown) && owed != -1 && spins != shown.spinsLeft) {
        if (shown.draws > 0 && spins != shown.spinsLeft - 1)
            return fault("the next draw is kept in part");
        return std::nullopt;
    }
    if (shown.draws == 0)
        return owed == -1 ? std::nullopt : std::optional(fault("a prize is owed that was never drawn"));
    if (owed != -1 && owed != shown.drawnSlot)
        return fault("the prize owed is not the one drawn");
    // For example, 1 spin was left but the save has 2: the draw was undone after its prize was
    // seen.
    if (shown.prizeShown && spins != shown.spinsLeft)
        return fault("a draw whose prize was shown is lost");
    if (!shown.prizeShown && spins != shown.spinsLeft && owed != -1)
        return fault("the draw is kept in part");
    return std::nullopt;
}

}
