/*
 * Keeps the registered cameras and the handle of the latest shake in one global `State`, so that
 * all callers share them.
 */
#include "core/device/ScreenShaker.h"

#include "core/routines/GeneralCoroutinePlayer.h"

namespace PavroKit {

namespace {

struct State {
    std::unordered_set<Ref<ShakeableCamera>> cameras;
    RoutineHandle shakingEnum;
};

Routine Shaking([[maybe_unused]] float amplitude, [[maybe_unused]] float frequency, [[maybe_unused]] float duration) {
    co_return;
}

}

ENGINE_DESCRIBE(ShakeableCamera) {}

void ScreenShaker::RegisterCamera(const Ref<ShakeableCamera>& camera) {
    Engine::Global<State>().cameras.insert(camera);
}

void ScreenShaker::UnregisterCamera(const Ref<ShakeableCamera>& camera) {
    Engine::Global<State>().cameras.erase(camera);
}

void ScreenShaker::Shake(float amplitude, float frequency, float duration) {
    RoutineHandle& shaking = Engine::Global<State>().shakingEnum;
    // Stopped before the handle is overwritten, since afterwards nothing here could reach the old
    // routine.
    shaking.Stop();
    shaking = GeneralCoroutinePlayer::StartCoroutine(Shaking(amplitude, frequency, duration));
}

}
