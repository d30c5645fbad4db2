/*
 * Keeps a count of claimed but unpaid loot per path and mirrors it in the save. `Claimed` raises
 * both counts of a debt and `Arrived` lowers them, while `Settle` pays out only what is owed
 * beyond the flights. The methods that use the debts first let `Read` catch up with the store's
 * generation, except `Write`, which gives up instead if the generation has moved.
 */
#include "economy/loot/OwedLoot.h"

#include "core/saving/PavroSaveSystem.h"
#include "engine/storage/Store.h"

#include <sstream>

namespace PavroKit::Loot {

namespace {

constexpr std::string_view owedLootKey = "LOOT_HANDLER_OWED_LOOT";

}

OwedLoot::Claim OwedLoot::Claimed(std::string_view path) {
    Debt& debt = Of(path);
    ++debt.owed;
    ++debt.inFlight;
    isWritten = false;
    // `Of` has called `Read`, so the generation is set by now.
    return *generation;
}

void OwedLoot::Arrived(std::string_view path, Claim claim) {
    if (Read(); claim != generation)
        return;
    Debt& debt = Of(path);
    debt.owed = std::max(debt.owed - 1, 0);
    debt.inFlight = std::max(debt.inFlight - 1, 0);
    isWritten = false;
}

void OwedLoot::ForgetFlights() {
    Read();
    for (Debt& debt : debts) {
        // With 5 owed and 2 in flight, 3 stay owed and a write is due.
        isWritten &= debt.inFlight == 0;
        debt.owed = std::max(debt.owed - std::exchange(debt.inFlight, 0), 0);
    }
}

bool OwedLoot::IsAnyOwed() {
    Read();
    return std::ranges::any_of(debts, [](const Debt& debt) { return debt.owed > debt.inFlight; });
}

void OwedLoot::Settle(const std::function<void(const std::string& path, int count)>& pay) {
    Read();
    for (Debt& debt : debts) {
        if (const int count = debt.owed - debt.inFlight; count > 0) {
            debt.owed = debt.inFlight;
            isWritten = false;
            pay(debt.path, count);
        }
    }
}

void OwedLoot::Write() {
    // What changed for a store that has changed whole since is dropped with it.
    if (std::exchange(isWritten, true) || generation != Engine::Store::Generation())
        return;
    text.clear();
    for (const Debt& debt : debts)
        if (debt.owed > 0)
            fmt::format_to(std::back_inserter(text), "{} {}\n", debt.owed, debt.path);
    if (text.empty())
        PavroSaveSystem::DeleteKey(owedLootKey);
    else
        PavroSaveSystem::SaveString(owedLootKey, text);
}

void OwedLoot::Read() {
    if (generation == Engine::Store::Generation())
        return;
    // Set before the lines are parsed: `Of` calls `Read` again, which must return at once.
    generation = Engine::Store::Generation();
    isWritten = true;
    debts.clear();
    std::istringstream lines(PavroSaveSystem::LoadString(owedLootKey));
    int count = 0;
    std::string path;
    // The rest of the line is the path, spaces included; the first line without a leading count
    // ends the reading.
    while (lines >> count && std::getline(lines >> std::ws, path))
        if (count > 0)
            Of(path).owed += count;
}

OwedLoot::Debt& OwedLoot::Of(std::string_view path) {
    Read();
    const auto debt = std::ranges::find(debts, path, &Debt::path);
    return debt != debts.end() ? *debt : debts.emplace_back(std::string(path));
}

}
