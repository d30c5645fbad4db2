/*
 * Runs one challenge per calendar day, from the request through payment and play to completion or
 * failure. A request checks the day's state, charges if needed, records the attempt, loads a
 * random challenge scene and marks the day as opened. Completing or failing raises the matching
 * event and then closes the challenge, which loads the exit scene. Day states, month counts and
 * the opened day are kept in the store, while settings, events and the opened flag share one
 * global state. Initialize must run before any play, since it fetches the settings.
 */
#include "economy/daily/DailyChallenges.h"

#include "core/logging/PavroDebugger.h"
#include "core/saving/StoredCounter.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/settings/PavroSettings.h"
#include "core/time/PavroDateTime.h"
#include "engine/storage/Store.h"

namespace PavroKit::MetaGame {

using Engine::DateTime;
using Engine::Store;
using SceneManagement::PavroSceneManager;

namespace {

struct State {
    Ref<DailyChallengesSettings> settings;
    DailyChallengeRVPlayCost playCost;
    // The date below counts only while this is true; closing clears the flag but leaves the date.
    bool isThereOpenedChallenge = false;
    DateTime openedChallenge;
    // Filled at launch from the stored day, and emptied when another challenge opens or the player
    // acknowledges the notice.
    std::optional<DateTime> cutShortChallenge;
    SceneManagement::LoadParameters onChallengeCloseLoadParameters;
    DailyChallenges::DayEvent onPlayRequest, onPlay, onCompleted, onFailed;
};

State& Service() {
    return Engine::Global<State>();
}

void LogError(std::string_view message) {
    PavroDebugger::Log("Daily Challenges", message, LogType::Error);
}

// Logs the error itself, so callers need only stop or skip their scene load.
bool RequireSettings() {
    if (!Service().settings)
        LogError("There are no settings to pick a scene from.");
    return static_cast<bool>(Service().settings);
}

// The prefixes end in an underscore too; saved games have the doubled one.
std::string DayKey(int year, int month, int day) {
    // Numbers carry no leading zeros, so month 3 and day 7 end the key in "3_7". Changing the form
    // would lose the states already saved.
    return fmt::format("{}_{}_{}_{}", DailyChallenges::ChallengeStatePFPrefix, year, month, day);
}

std::string MonthCountKey(int year, int month) {
    return fmt::format("{}_{}_{}", DailyChallenges::MonthCompletedChallengesCountPFPrefix, year, month);
}

void StoreState(int year, int month, int day, ChallengeState state) {
    // Saved as the enum's number, so renumbering ChallengeState would change what existing saves
    // mean.
    Store::SetInt(DayKey(year, month, day), static_cast<int>(state));
}

// With the year first and the day last, comparing two of these tuples orders them as dates.
std::tuple<int, int, int> PartsOf(DateTime date) {
    return {date.Year(), date.Month(), date.Day()};
}

/// A stored date that is not a real day, as from a damaged save, is none.
std::optional<DateTime> StoredOpenedChallenge() {
    if (!Store::Has(DailyChallenges::OpenedChallengePFKey))
        return std::nullopt;
    const int stored = Store::GetInt(DailyChallenges::OpenedChallengePFKey);
    // Undoes the packing in MarkChallengeOpened: 20000307 gives year 2000, month 3 and day 7. A
    // value of 20000230 gives day 30 of month 2 and is rejected below.
    const int year = stored / 10000, month = stored / 100 % 100, day = stored % 100;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        return std::nullopt;
    return DateTime(year, month, day);
}

// Uses the settings without testing them, so RequireSettings must have passed first.
void PlayChallenge(int year, int month, int day) {
    // Stored first, so that closing the game in the middle of a challenge does not earn another free attempt.
    if (DailyChallenges::GetChallengeState(year, month, day) != ChallengeState::Completed)
        StoreState(year, month, day, ChallengeState::PlayableAtCost);

    // Listeners run before the day is marked as opened, so they should use the date they are
    // handed and not OpenedChallenge.
    Service().onPlay.Raise(year, month, day);
    PavroSceneManager::LoadScene(Service().settings->ChallengeSceneIndicesRange.GetRandomValue());
    DailyChallenges::MarkChallengeOpened(year, month, day);
    // A play that was paid for, and the scene drawn for it.
    Store::SaveNow();
}

}

ENGINE_DESCRIBE(DailyChallengesSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(ChallengeSceneIndicesRange).Check([](const IntRange& indices) {
        const auto problem = Engine::NamesAListedScene{}(indices.Min);
        return problem ? problem : Engine::NamesAListedScene{}(indices.Max);
    });
    ENGINE_FIELD(ExistSceneIndex).Check(Engine::NamesAListedScene{});
    ENGINE_FIELD(MonthRewardDays);
    ENGINE_FIELD(MonthRewards);
}

void DailyChallenges::Initialize() {
    Service().settings = PavroSettings::GetSettings<DailyChallengesSettings>();
    // Nothing is open yet in this launch, so a stored one was left open by the last.
    Service().cutShortChallenge = StoredOpenedChallenge();
}

DailyChallenges::DayEvent& DailyChallenges::OnChallengePlayRequest() {
    return Service().onPlayRequest;
}

DailyChallenges::DayEvent& DailyChallenges::OnChallengePlay() {
    return Service().onPlay;
}

DailyChallenges::DayEvent& DailyChallenges::OnChallengeCompleted() {
    return Service().onCompleted;
}

DailyChallenges::DayEvent& DailyChallenges::OnChallengeFailed() {
    return Service().onFailed;
}

Engine::TaskOf<BoolOperationResult> DailyChallenges::RequestPlayChallenge(int year, int month, int day,
                                                                          CancellationToken token) {
    const ChallengeState state = GetChallengeState(year, month, day);
    if (state == ChallengeState::Completed)
        co_return BoolOperationResult::Fail;

    // Raised for any day not yet completed, even one that the next check refuses, so a listener
    // cannot take it as a sign that play will start.
    OnChallengePlayRequest().Raise(year, month, day);
    // The settings are checked before the payment, so the player does not pay for a challenge that
    // has no scene to load.
    if (!IsPlayable(state) || !RequireSettings())
        co_return BoolOperationResult::Fail;

    BoolOperationResult result = BoolOperationResult::Success;
    // Only this state costs something; a first try at today's challenge goes straight to play. A
    // failed or cancelled payment is returned as it is, and nothing is stored.
    if (state == ChallengeState::PlayableAtCost)
        result = co_await Service().playCost.PayCost(year, month, day, token);
    if (result == BoolOperationResult::Success)
        PlayChallenge(year, month, day);
    co_return result;
}

const DailyChallengePlayCost& DailyChallenges::GetActivePlayCost() {
    return Service().playCost;
}

DateTime DailyChallenges::OpenedChallenge() {
    return Service().openedChallenge;
}

void DailyChallenges::MarkChallengeOpened(int year, int month, int day) {
    Service().isThereOpenedChallenge = true;
    Service().openedChallenge = DateTime(year, month, day);
    // The player has moved on from the one that was cut short.
    Service().cutShortChallenge.reset();
    // Packs the date into one integer, two decimal digits each for month and day. It stays stored
    // while the challenge runs, which is how the next launch can tell that the game closed in the
    // middle.
    Store::SetInt(OpenedChallengePFKey, year * 10000 + month * 100 + day);
}

void DailyChallenges::MarkChallengeClosed() {
    Service().isThereOpenedChallenge = false;
    Store::Delete(OpenedChallengePFKey);
}

void DailyChallenges::CompleteOpenedChallenge() {
    if (!Service().isThereOpenedChallenge)
        return LogError("There's no opened challenge to complete.");

    const auto [year, month, day] = PartsOf(OpenedChallenge());
    // The state and the count are stored before the event, so listeners that query them see the
    // completion included.
    StoreState(year, month, day, ChallengeState::Completed);
    Store::SetInt(MonthCountKey(year, month), GetMonthCompletedChallengesCount(year, month) + 1);
    // Comes before closing, so a listener can still register a load parameter for the scene that
    // closing loads.
    OnChallengeCompleted().Raise(year, month, day);
    CloseOpenedChallenge();
}

void DailyChallenges::FailOpenedChallenge() {
    if (!Service().isThereOpenedChallenge)
        return LogError("There's no opened challenge to fail.");

    const auto [year, month, day] = PartsOf(OpenedChallenge());
    // The stored state is left alone, since PlayChallenge already set the day to PlayableAtCost
    // when the attempt began.
    OnChallengeFailed().Raise(year, month, day);
    CloseOpenedChallenge();
}

void DailyChallenges::CloseOpenedChallenge() {
    State& service = Service();
    // Without settings no scene is loaded, but the challenge is still closed.
    if (RequireSettings())
        PavroSceneManager::LoadScene(service.settings->ExistSceneIndex, Engine::LoadMode::Single, nullptr,
                                     service.onChallengeCloseLoadParameters);
    // Cleared after each close, or the parameters would also reach the scene loaded after the next
    // challenge.
    service.onChallengeCloseLoadParameters.clear();
    MarkChallengeClosed();
    // The end of the challenge's level.
    Store::SaveNow();
}

void DailyChallenges::MarkOpenedChallengeLost() {
    if (!Service().isThereOpenedChallenge)
        return;
    // Removes only the stored day, so closing the game from here on is not reported as cut short.
    // The opened flag stays set, and the challenge can still be failed and closed in the usual
    // way.
    Store::Delete(OpenedChallengePFKey);
    // A loss that the player has been shown.
    Store::SaveNow();
}

void DailyChallenges::RegisterOnChallengeCloseLoadParam(std::string_view key, std::any value) {
    Service().onChallengeCloseLoadParameters.emplace(key, std::move(value));
}

std::optional<DateTime> DailyChallenges::CutShortChallenge() {
    return Service().cutShortChallenge;
}

void DailyChallenges::ForgetCutShortChallenge() {
    // Takes and clears the value in one step, so a second call does nothing.
    if (!std::exchange(Service().cutShortChallenge, std::nullopt))
        return;
    // While a challenge is open, the stored day belongs to it and must stay.
    if (!Service().isThereOpenedChallenge)
        Store::Delete(OpenedChallengePFKey);
}

ChallengeState DailyChallenges::GetChallengeState(int year, int month, int day) {
    const std::tuple date{year, month, day};
    const auto today = PartsOf(PavroDateTime::Today());
    // Tested before the store is read, so a day still to come is unavailable whatever was saved
    // for it.
    if (date > today)
        return ChallengeState::NotAvailable;

    // Stands in for a day with nothing stored: today is free to try, and an earlier day has its
    // cost. A stored state takes precedence, so today also costs something once it has been
    // attempted.
    const ChallengeState untouched = date == today ? ChallengeState::Playable : ChallengeState::PlayableAtCost;
    return static_cast<ChallengeState>(Store::GetInt(DayKey(year, month, day), static_cast<int>(untouched)));
}

int DailyChallenges::GetMonthChallengesState(int year, int month, MonthStates& holder) {
    const int totalDays = DateTime::DaysInMonth(year, month);
    // Day 1 goes to entry 0. Entries beyond the month's last day keep their old contents, so
    // callers should read only as many as the returned count.
    for (int day = 1; day <= totalDays; ++day)
        holder[day - 1] = GetChallengeState(year, month, day);
    return totalDays;
}

int DailyChallenges::GetCurrentMonthChallengesState(MonthStates& holder) {
    const DateTime today = PavroDateTime::Today();
    return GetMonthChallengesState(today.Year(), today.Month(), holder);
}

int DailyChallenges::GetCurrentMonthChallengesCount() {
    const DateTime today = PavroDateTime::Today();
    return DateTime::DaysInMonth(today.Year(), today.Month());
}

int DailyChallenges::GetMonthCompletedChallengesCount(int year, int month) {
    return StoredCounter(Store::GetInt(MonthCountKey(year, month)));
}

std::string DailyChallenges::GetCurrentMonthName() {
    return PavroDateTime::Today().ToString("MMMM");
}

std::string DailyChallenges::GetMonthName(int year, int month) {
    return DateTime(year, month, 1).ToString("MMMM");
}

// The span views the list inside the settings and owns nothing; without settings it is empty.
std::span<const int> DailyChallenges::GetMonthRewardDays() {
    const auto& settings = Service().settings;
    return settings ? settings->MonthRewardDays : std::span<const int>();
}

std::vector<Consumables::ConsumableChange> DailyChallenges::GetMonthDayReward(int dayIndex) {
    const auto& settings = Service().settings;
    // The index is a position in MonthRewards, counted from zero, and not a day of the month. With
    // 3 rewards, 0 to 2 are valid, and 3 logs an error and gives an empty list.
    if (settings && dayIndex >= 0 && dayIndex < std::ssize(settings->MonthRewards))
        return settings->MonthRewards[dayIndex].group;
    LogError(fmt::format("There's no month reward with the index of {}.", dayIndex));
    return {};
}

}
