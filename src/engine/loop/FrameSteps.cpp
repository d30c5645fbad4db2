/*
 * Keeps one linked list of steps per frame phase, which constructors fill in name order and `Run`
 * walks. Nothing unlinks a step, so each must live as long as frames run.
 */
#include "engine/loop/FrameSteps.h"

#include "engine/object/Object.h"

namespace Engine::Detail {

namespace {

// Zeroed before any constructor runs, so steps in other source files can link themselves in during
// static start-up.
std::array<FrameStep*, static_cast<std::size_t>(FramePhase::FrameEnd) + 1> firstSteps{};

}

FrameStep::FrameStep(FramePhase phase, std::string_view name, void (*run)()) : name(name), run(run) {
    FrameStep** place = &firstSteps[static_cast<std::size_t>(phase)];
    while (*place && (*place)->name < name)
        place = &(*place)->next;
    next = std::exchange(*place, this);
}

void FrameStep::Run(FramePhase phase) {
    for (const FrameStep* step = firstSteps[static_cast<std::size_t>(phase)]; step; step = step->next)
        Guarded(nullptr, step->run);
}

}
