/*
 * Connects casts to the actions of the PlayerInput on the same object, by action name. An ordinary
 * cast is subscribed to its action's events between enabling and disabling, while a cast that asks
 * for constant invocation is collected once at creation and fed from the frame update. A second
 * component copies the value of a two-axis cast into a vector variable.
 */
#include "combat/input/PlayerInputCaster.h"

#include "core/logging/PavroDebugger.h"
#include "core/variables/ScriptableVariable.h"
#include "engine/input/PlayerInput.h"

namespace PavroKit::InputSystem {

using Engine::InputAction;

ENGINE_DESCRIBE(PlayerInputCaster) {
    ENGINE_FIELD(inputCasts);
}

template <class Visit>
void PlayerInputCaster::ForEachBound(const std::vector<Ref<InputCast>>& casts, Visit visit) const {
    // The action is looked up again on each call; a null cast, an absent PlayerInput or a name
    // without an action skips that entry.
    for (const Ref<InputCast>& cast : casts)
        if (InputAction* action = cast && playerInput ? playerInput->FindAction(cast->ActionName()) : nullptr)
            visit(*cast, *action);
}

void PlayerInputCaster::OnCreated() {
    playerInput = GetComponent<Engine::PlayerInput>();
    if (!playerInput)
        PavroDebugger::Log("Player Input Caster", "There is no PlayerInput on its object.", LogType::Error, this);

    ForEachBound(inputCasts, [this](InputCast& cast, InputAction&) {
        if (cast.AlwaysInvoke())
            alwaysUpdatedInputCasts.push_back(&cast);
    });
}

void PlayerInputCaster::OnEnabled() {
    ForEachBound(inputCasts, [](InputCast& cast, InputAction& action) {
        cast.OnCasterEnabled();
        // FrameUpdate already feeds these casts, so subscribing them as well would invoke them
        // twice.
        if (cast.AlwaysInvoke())
            return;

        // The cast's address is the key of the subscription, and OnDisabled removes by the same
        // key.
        action.OnPerformed.Add(&cast, [&cast](const InputCast::Context& context) { cast.OnPerformed(context); });
        action.OnStarted.Add(&cast, &InputCast::OnStarted);
        action.OnCanceled.Add(&cast, &InputCast::OnCanceled);
    });
}

void PlayerInputCaster::FrameUpdate() {
    ForEachBound(alwaysUpdatedInputCasts, [](InputCast& cast, InputAction& action) { cast.OnPerformed(action); });
}

void PlayerInputCaster::OnDisabled() {
    ForEachBound(inputCasts, [](InputCast& cast, InputAction& action) {
        cast.OnCasterDisabled();
        action.OnPerformed.Remove(&cast);
        action.OnStarted.Remove(&cast);
        action.OnCanceled.Remove(&cast);
    });
}

ENGINE_DESCRIBE(Vector2InputToScriptableVector3) {
    ENGINE_FIELD(inputCast);
    ENGINE_FIELD(scriptableVector3);
}

void Vector2InputToScriptableVector3::OnEnabled() {
    if (inputCast && scriptableVector3)
        inputCast->Performed().Add(this, &Vector2InputToScriptableVector3::OnInput);
    else
        PavroDebugger::Log(Name(), "It needs both an input cast and a variable.", LogType::Error, this);
}

void Vector2InputToScriptableVector3::OnDisabled() {
    if (inputCast)
        inputCast->Performed().Remove(this);
}

void Vector2InputToScriptableVector3::OnInput(Vec2 input) {
    // The stick's y becomes z: (0.5, 1) is written as (0.5, 0, 1). The variable needs no check, as
    // OnEnabled subscribes only when it is set.
    scriptableVector3->Set({input.x, 0, input.y});
}

}
