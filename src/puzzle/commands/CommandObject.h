#pragma once

#include "puzzle/commands/Command.h"

namespace PavroKit::Puzzle {

/// A pad: a command that lies in the tray or on a tile.
class CommandObject final : public Component {
    ENGINE_TYPE(CommandObject, Component);

public:
    const Puzzle::CommandData& CommandData() const { return commandData; }

    /// Dips the moving part and lets it rise again.
    void PressCommandPad();

    /// Puts the moving part on that layer.
    void ChangeLayerIndex(int layer);
    static void SetLayerRecursively(const Ref<SceneObject>& target, int layer);

protected:
    void OnStarted() override;

private:
    Routine Press();

    Puzzle::CommandData commandData;
    /// The moving part.
    Ref<SceneObject> commandPadTransform;
    float pressAnimationDuration = 0.2f;
    float pressYOffset = -0.072f;
    float resetDelay = 0.05f;
    float resetAnimationDuration = 0.1f;

    Vec3 defaultPadPosition;
    RoutineHandle press;
};

}
