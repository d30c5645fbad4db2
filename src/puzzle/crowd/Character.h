#pragma once

#include "puzzle/grid/ColorID.h"
#include "puzzle/grid/TileMap.h"

namespace Engine {
class Animator;
}

namespace PavroKit::Puzzle {

class JumpCommand;

/// One agent of the crowd. Its turns, jumps and shrinking run as routines on it, so that removing it ends them.
class Character final : public Component {
    ENGINE_TYPE(Character, Component);

public:
    /// Its way to the next cell.
    struct Step {
        bool IsMoving = false;
        Vec3 StartTile;
        GridKey TargetTile{};
        float MoveProgress = 0;
        bool NextTileIsBlock = false;
        bool TriggeredTileBorderEnter = false;
    };

    /// The block that a jump's take-off found in its way, which it meets unless a key has opened it since: its cell
    /// along the jump, 0 for none, and the share of the jump at which the agent reaches it.
    struct Obstruction {
        int cell = 0;
        float threshold = 0;
    };

    /// A jump under way. The jump command runs it; the crowd controller keeps it in the save.
    struct Flight {
        Ref<JumpCommand> command;
        Vec3 takeOff;
        /// On the section's clock.
        double startedAt = 0;
        Obstruction obstruction;
    };

    const Ref<Puzzle::ColorID>& ColorID() const { return colorID; }
    /// The visual child, which turns smoothly while the agent itself turns at once.
    const Ref<SceneObject>& CharacterTransform() const { return characterTransform; }
    const Ref<Engine::Animator>& CharacterAnimator() const { return characterAnimator; }

    Step step;
    std::optional<Flight> flight;

private:
    Ref<Puzzle::ColorID> colorID;
    Ref<SceneObject> characterTransform;
    Ref<Engine::Animator> characterAnimator;
};

}
