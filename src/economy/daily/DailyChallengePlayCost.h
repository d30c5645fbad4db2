#pragma once

#include "core/routines/PavroTasker.h"

namespace PavroKit::MetaGame {

/// What it takes to play a challenge again, or one of a past day. This kind is free.
class DailyChallengePlayCost {
public:
    virtual ~DailyChallengePlayCost() = default;

    virtual Engine::TaskOf<BoolOperationResult> PayCost(int year, int month, int day, CancellationToken token);
    /// For the play button.
    virtual std::string_view GetCostString() const { return "X"; }
};

/// Paid by watching a rewarded video.
class DailyChallengeRVPlayCost final : public DailyChallengePlayCost {
public:
    Engine::TaskOf<BoolOperationResult> PayCost(int year, int month, int day, CancellationToken token) override;
    std::string_view GetCostString() const override { return "<sprite=\"RVIcon\" index=0> "; }
};

}
