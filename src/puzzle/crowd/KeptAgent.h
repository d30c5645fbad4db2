#pragma once

#include "puzzle/crowd/Character.h"

namespace PavroKit::Puzzle {

/// An agent as the save keeps it while its section runs: what it was doing, and how far it had got, when that last
/// changed (a step begun, a cell reached, a jump taken, a frame waited), by the section's clock. Steps and jumps go on
/// at a steady pace, so that is enough to put it back exactly where it was at any later moment until the next change.
struct KeptAgent {
    enum class Motion { Standing, Walking, Jumping };

    /// As it is at this moment of the section's clock, with its place among the walkers.
    static KeptAgent Of(const Character& agent, int queued, double clock);
    /// None for a text that is not a whole record.
    static std::optional<KeptAgent> Parse(std::string_view text);
    std::string ToText() const;

    Motion motion = Motion::Standing;
    int queued = 0;
    /// Where it stands, or where its step or jump began.
    Vec3 position;
    Vec3 forward;
    /// When it was kept, to the microsecond, and how far it had got then: the share of its step, or the seconds of its
    /// jump.
    double at = 0;
    float progress = 0;
    /// Where a step leads, and whether the cell there was a block when it began.
    GridKey target{};
    bool blocked = false;
    /// The paths of its colour and, in a jump, of the jump's command.
    std::string color;
    std::string jump;
    /// In a jump, the block that its take-off found; none in a record written before jumps kept it.
    std::optional<Character::Obstruction> obstruction;
};

}
