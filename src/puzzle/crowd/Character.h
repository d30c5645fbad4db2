#pragma once

#include "puzzle/grid/ColorID.h"
#include "puzzle/grid/TileMap.h"

namespace Engine {
class Animator;
}

namespace PavroKit::Puzzle {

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

    const Ref<Puzzle::ColorID>& ColorID() const { return colorID; }
    /// The visual child, which turns smoothly while the agent itself turns at once.
    const Ref<SceneObject>& CharacterTransform() const { return characterTransform; }
    const Ref<Engine::Animator>& CharacterAnimator() const { return characterAnimator; }

    Step step;

private:
    Ref<Puzzle::ColorID> colorID;
    Ref<SceneObject> characterTransform;
    Ref<Engine::Animator> characterAnimator;
};

}
