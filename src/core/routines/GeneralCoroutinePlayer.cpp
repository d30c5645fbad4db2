/*
 * Starts and stops routines on one persistent component, held in global state that the first use
 * builds.
 */
#include "core/routines/GeneralCoroutinePlayer.h"

#include "core/routines/EmptyComponent.h"

namespace PavroKit {

namespace {

struct State {
    // None again once the game quits.
    Ref<Component> player = EmptyComponent::CreatePersistent("GeneralCoroutinePlayer");
};

}

void GeneralCoroutinePlayer::Initialize() {
    Engine::Global<State>();
}

// Once the player is gone, nothing is started and the caller gets a default handle.
RoutineHandle GeneralCoroutinePlayer::StartCoroutine(Routine routine) {
    const Ref<Component>& player = Engine::Global<State>().player;
    return player ? player->StartRoutine(std::move(routine)) : RoutineHandle();
}

void GeneralCoroutinePlayer::StopAllCoroutines() {
    if (const Ref<Component>& player = Engine::Global<State>().player)
        player->StopAllRoutines();
}

}
