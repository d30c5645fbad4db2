/*
 * Keeps the platform in one global `State`, which starts as `Desktop` and changes only when
 * `SetPlatform` overwrites it.
 */
#include "core/device/PavroApplication.h"

#include "engine/loop/Global.h"

namespace PavroKit {

namespace {

struct State {
    RuntimePlatform platform = RuntimePlatform::Desktop;
};

}

RuntimePlatform PavroApplication::Platform() {
    return Engine::Global<State>().platform;
}

void PavroApplication::SetPlatform(RuntimePlatform platform) {
    Engine::Global<State>().platform = platform;
}

}
