/*
 * Animates a pad's moving part and switches its layer. The rest position is recorded once at the
 * start, and each press runs a coroutine that dips the part, waits and brings it back there.
 */
#include "puzzle/commands/CommandObject.h"

#include "puzzle/Blend.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(CommandObject) {
    ENGINE_FIELD(commandData);
    ENGINE_FIELD(commandPadTransform);
    ENGINE_FIELD(pressAnimationDuration);
    ENGINE_FIELD(pressYOffset);
    ENGINE_FIELD(resetDelay);
    ENGINE_FIELD(resetAnimationDuration);
}

void CommandObject::OnStarted() {
    if (commandPadTransform)
        defaultPadPosition = commandPadTransform->LocalPosition();
}

void CommandObject::PressCommandPad() {
    if (!commandPadTransform)
        return;
    // A press during an earlier one cuts it off, so that two routines do not move the same part.
    press.Stop();
    press = StartRoutine(Press());
}

Routine CommandObject::Press() {
    Vec3 pressed = commandPadTransform->LocalPosition();
    // Replaces the local height outright; it is not added to the rest height.
    pressed.y = pressYOffset;
    co_await Slide(commandPadTransform, pressed, pressAnimationDuration);
    co_await Engine::Seconds(resetDelay);
    // Returns to the recorded place, not to where this press began, so interrupted presses cannot
    // make the pad drift.
    co_await Slide(commandPadTransform, defaultPadPosition, resetAnimationDuration);
}

void CommandObject::ChangeLayerIndex(int layer) {
    if (commandPadTransform)
        SetLayerRecursively(commandPadTransform, layer);
}

void CommandObject::SetLayerRecursively(const Ref<SceneObject>& target, int layer) {
    target->SetLayer(layer);
    for (const Ref<SceneObject>& child : target->Children())
        SetLayerRecursively(child, layer);
}

}
