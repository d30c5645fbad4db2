/*
 * Turns what an agent is doing into one line of text for the save, and such a line back into a
 * record. The crowd controller takes the snapshot and writes it at the end of a frame in which the
 * agent changed, and parses it when the section is resumed. Writing and parsing share one fixed
 * order of fields, so a change to either must be made in both and in the index tables. A line that
 * fails a check gives no record, which costs the crowd that one agent.
 */
#include "puzzle/crowd/KeptAgent.h"

#include <ranges>

#include "engine/text/Format.h"
#include "puzzle/commands/JumpCommand.h"

namespace PavroKit::Puzzle {

namespace {

/// The record is a letter for the motion and fifteen numbers, then the two paths, which hold neither separator.
constexpr std::string_view motions = "swj";
constexpr std::size_t fieldCount = 16;
/// Of the numbers, these are whole: the place among the walkers, the target cell and the block of a step, and the
/// cell of a jump's block.
constexpr std::array<std::size_t, 6> wholeFields{1, 10, 11, 12, 13, 14};
/// The moment, on a clock that may have run for long, is to the microsecond.
constexpr std::size_t atField = 8;
// The order here gives the parsed values their meaning: 0 to 2 are the position, 3 to 5 the
// forward, 6 the progress and 7 the threshold of a jump's block.
constexpr std::array<std::size_t, 8> floatFields{2, 3, 4, 5, 6, 7, 9, 15};
/// A record written before jumps kept their block has only the numbers up to the step's block.
constexpr std::size_t olderFieldCount = 14;

// Empty parts are kept, so a record without a jump, which ends in a separator, still has its three
// parts. The parts point into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (const auto part : std::views::split(text, separator))
        parts.emplace_back(part.begin(), part.end());
    return parts;
}

}

KeptAgent KeptAgent::Of(const Character& agent, int queued, double clock) {
    const SceneObject& body = *agent.Owner();
    KeptAgent kept{.queued = queued,
                   .position = body.Position(),
                   .forward = body.Forward(),
                   .at = clock,
                   .color = agent.ColorID() ? agent.ColorID()->ResourcePath() : std::string()};
    // A flight is asked for before a step, so an agent with both is kept as jumping.
    if (agent.flight) {
        kept.motion = Motion::Jumping;
        kept.position = agent.flight->takeOff;
        // Seconds since take-off, where a walker's progress is a share of its step: a jump begun
        // at 12.0 and kept at 12.4 has 0.4. The subtraction is done in double, as a long-running
        // clock would lose precision in float.
        kept.progress = static_cast<float>(clock - agent.flight->startedAt);
        kept.jump = agent.flight->command ? agent.flight->command->ResourcePath() : std::string();
        kept.obstruction = agent.flight->obstruction;
    } else if (agent.step.IsMoving) {
        kept.motion = Motion::Walking;
        // The step's start and not the body's place, because the progress counts from there; with
        // the present place, the part already walked would count twice.
        kept.position = agent.step.StartTile;
        kept.progress = agent.step.MoveProgress;
        kept.target = agent.step.TargetTile;
        kept.blocked = agent.step.NextTileIsBlock;
    }
    return kept;
}

std::string KeptAgent::ToText() const {
    const Vec3 p = position;
    const Vec3 f = forward;
    const Character::Obstruction o = obstruction.value_or(Character::Obstruction{});
    // The motion's value picks its letter, and Parse turns the letter's index back into the
    // motion, so the letters must keep the enum's order.
    return fmt::format("{},{},{},{},{},{},{},{},{:.6f},{},{},{},{},{},{},{}|{}|{}", motions[static_cast<int>(motion)],
                       queued, p.x, p.y, p.z, f.x, f.y, f.z, at, progress, target.x, target.y, target.z,
                       blocked ? 1 : 0, o.cell, o.threshold, color, jump);
}

std::optional<KeptAgent> KeptAgent::Parse(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, '|');
    if (parts.size() != 3)
        return std::nullopt;
    std::vector<std::string_view> fields = Split(parts[0], ',');
    const bool isOlder = fields.size() == olderFieldCount;
    // Filled up so that fields 14 and 15 can be read like the others. The flag is taken before
    // this, since afterwards the count no longer tells the two kinds apart.
    if (isOlder)
        fields.resize(fieldCount, "0");
    if (fields.size() != fieldCount || fields[0].size() != 1 || motions.find(fields[0][0]) == motions.npos)
        return std::nullopt;

    std::array<float, floatFields.size()> real{};
    for (std::size_t i = 0; i < real.size(); ++i) {
        const auto number = Engine::Format::ParseFloat(fields[floatFields[i]]);
        // A number that is infinite or not a number would spread into the agent's position and
        // never come to an arrival.
        if (!number || !std::isfinite(*number))
            return std::nullopt;
        real[i] = *number;
    }
    const auto at = Engine::Format::ParseDouble(fields[atField]);
    if (!at || !std::isfinite(*at))
        return std::nullopt;
    std::array<int, wholeFields.size()> whole{};
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const auto number = Engine::Format::ParseInt(fields[wholeFields[i]]);
        if (!number)
            return std::nullopt;
        whole[i] = *number;
    }

    KeptAgent kept{.motion = static_cast<Motion>(motions.find(fields[0][0])),
                   .queued = whole[0],
                   .position = {real[0], real[1], real[2]},
                   .forward = {real[3], real[4], real[5]},
                   .at = *at,
                   .progress = real[6],
                   .target = {whole[1], whole[2], whole[3]},
                   .blocked = whole[4] != 0,
                   .color = std::string(parts[1]),
                   .jump = std::string(parts[2])};
    // The equality refuses both mismatches: a jump without a command's path, and a path on an
    // agent that does not jump.
    if (kept.color.empty() || (kept.motion == Motion::Jumping) == kept.jump.empty() || whole[5] < 0)
        return std::nullopt;
    // Cell 0 says that the take-off found no block, while an older record leaves the obstruction
    // unset, so that the jump looks for one again.
    if (kept.motion == Motion::Jumping && !isOlder)
        kept.obstruction = Character::Obstruction{.cell = whole[5], .threshold = real[7]};
    return kept;
}

}
