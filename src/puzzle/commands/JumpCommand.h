#pragma once

#include "puzzle/commands/Command.h"
#include "puzzle/crowd/Character.h"

namespace PavroKit::Puzzle {

class CrowdController;
class Tile;

/// Throws an agent some cells ahead along an arc, in the time that walking them would take.
class JumpCommand final : public Command {
    ENGINE_TYPE(JumpCommand, Command);

public:
    void ExcecuteCommand(const Ref<Character>& agent) override;
    /// The jump as if it had taken off from where the agent stands that many seconds ago, for an agent that was in the
    /// air when its section was left. It meets the block that its take-off found, where the save kept that, and else
    /// those in its way now. One whose time is up lands in the call, as this frame would have landed it.
    void TakeUp(const Ref<Character>& agent, float elapsed, std::optional<Character::Obstruction> found);

private:
    static bool StartsAnotherJump(const Tile& tile, const Character& agent);
    /// The first active block along the way, which a jump that can be blocked meets.
    Character::Obstruction FindObstacle(Vec3 start, Vec3 forward) const;
    Routine Jump(Ref<Character> agent, Ref<CrowdController> crowd, float elapsed,
                 std::optional<Character::Obstruction> found);

    /// How far the arc's control point lies above its middle.
    float jumpHeight = 0.2f;
    int jumpLength = 1;
    float jumpScale = 1.05f;
    float jumpIntoPortalScale = 0.5f;
    bool canBeBlockedDuringJump = false;

    bool hasReportedLength = false;
};

}
