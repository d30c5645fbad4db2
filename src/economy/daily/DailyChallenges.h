#pragma once

#include "core/easing/Ranges.h"
#include "core/settings/SettingsModule.h"
#include "economy/consumables/ConsumableChange.h"
#include "economy/daily/DailyChallengePlayCost.h"
#include "engine/time/DateTime.h"

#include <any>

namespace PavroKit::MetaGame {

/// One challenge for each day, by the device's date: today's first attempt is free, every other has a cost. Playing
/// loads a challenge scene, whose level completes or fails the challenge and so returns to the exit scene.
class DailyChallenges {
public:
    /// The numbers are stored.
    enum class ChallengeState { NotAvailable = -1, Playable = 0, PlayableAtCost = 1, Completed = 2 };
    /// From the 1st on.
    using MonthStates = std::array<ChallengeState, 31>;
    /// With the year, the month and the day.
    using DayEvent = Event<int, int, int>;

    static constexpr std::string_view ChallengeStatePFPrefix = "PAVRO_KIT_DC_CHALLENGE_STATE_";
    static constexpr std::string_view MonthCompletedChallengesCountPFPrefix =
        "PAVRO_KIT_DC_MONTH_COMPLETED_CHALLENGES_COUNT_";
    /// The load parameter under which a level hands the exit scene the `DateTime` of the challenge that it completed.
    static constexpr std::string_view ChallengeCompletedParam = "challenge_completed";
    /// The date of the opened challenge, as year * 10000 + month * 100 + day, from its opening to its close, or to its
    /// loss where its level shows that first. Found at a launch, it tells of a challenge that the game closed in the
    /// middle of.
    static constexpr std::string_view OpenedChallengePFKey = "PAVRO_KIT_DC_OPENED_CHALLENGE";

    /// Start-up hook, before the splash screen.
    static void Initialize();

    static DayEvent& OnChallengePlayRequest();
    static DayEvent& OnChallengePlay();
    static DayEvent& OnChallengeCompleted();
    static DayEvent& OnChallengeFailed();

    // Playing

    /// Has the cost paid if there is one, then loads a challenge scene. Fails for a completed or a future day.
    static Engine::TaskOf<BoolOperationResult> RequestPlayChallenge(int year, int month, int day,
                                                                    CancellationToken token = {});
    static const DailyChallengePlayCost& GetActivePlayCost();

    /// The date of the challenge that was opened last.
    static Engine::DateTime OpenedChallenge();
    static void MarkChallengeOpened(int year, int month, int day);
    static void MarkChallengeClosed();

    // Each of these three returns to the exit scene.
    static void CompleteOpenedChallenge();
    static void FailOpenedChallenge();
    static void CloseOpenedChallenge();
    /// The opened challenge is lost, as its level shows from this frame on, and stays open until the level fails it:
    /// a close of the game from here cuts nothing short, for the day's free try went as it was played. Nothing is
    /// opened: nothing happens.
    static void MarkOpenedChallengeLost();
    /// For the next return to the exit scene. Of two values under one key, the first stays.
    static void RegisterOnChallengeCloseLoadParam(std::string_view key, std::any value);

    /// The challenge that was open when the game last closed, or was killed: it ended there, and its day's free try is
    /// spent. It is kept until the player has been told, so that a second close before that does not hide it.
    static std::optional<Engine::DateTime> CutShortChallenge();
    /// The player has been told of the cut-short challenge.
    static void ForgetCutShortChallenge();

    // The calendar

    static ChallengeState GetChallengeState(int year, int month, int day);
    // Both give the number of days that they filled in.
    static int GetMonthChallengesState(int year, int month, MonthStates& holder);
    static int GetCurrentMonthChallengesState(MonthStates& holder);

    static int GetCurrentMonthChallengesCount();
    static int GetMonthCompletedChallengesCount(int year, int month);
    static std::string GetCurrentMonthName();
    static std::string GetMonthName(int year, int month);

    /// The numbers of completed challenges in a month at which a reward is reached.
    static std::span<const int> GetMonthRewardDays();
    /// The reward of that entry of the reward days.
    static std::vector<Consumables::ConsumableChange> GetMonthDayReward(int dayIndex);
};

using ChallengeState = DailyChallenges::ChallengeState;

constexpr bool IsPlayable(ChallengeState state) {
    return state == ChallengeState::Playable || state == ChallengeState::PlayableAtCost;
}

class DailyChallengesSettings final : public SettingsModule {
    ENGINE_TYPE(DailyChallengesSettings, SettingsModule);

public:
    int Priority() const override { return 21; }
    std::string_view Name() const override { return "Meta Game/Daily Challenges"; }
    std::string_view Description() const override { return "Daily Challenges settings"; }

    /// The service works whatever this says.
    bool Enabled = false;
    /// The build indices that each challenge's scene is drawn from.
    IntRange ChallengeSceneIndicesRange;
    /// The build index of the scene that a challenge returns to.
    int ExistSceneIndex = 1;
    std::vector<int> MonthRewardDays;
    /// One for each reward day.
    std::vector<Consumables::ConsumableChangeGroup> MonthRewards;
};

}
