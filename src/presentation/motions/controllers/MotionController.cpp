/*
 * Plays motions in frames: the motions of one frame start together, and the next frame waits for
 * them. PlayFrames adds their tasks to a list that its caller owns, and awaits that list between
 * frames. Cancellation and the loss of the controller are checked before each frame.
 */
#include "presentation/motions/controllers/MotionController.h"

#include "presentation/motions/MotionContainers.h"

namespace PavroKit::MotionFactory {

void MotionTasks::Add(Task task) {
    // Ended tasks are dropped only here, so the list may hold finished ones until the next motion
    // is added.
    DisposeCompletedTasks();
    tasks.push_back(std::move(task));
}

bool MotionTasks::IsAnyRunning() const {
    return !std::ranges::all_of(tasks, &Task::IsDone);
}

Task MotionTasks::WhenAll(CancellationToken token) const {
    // The list changes during a wait, so it is searched afresh after each.
    while (!token.IsCancelled()) {
        const auto running = std::ranges::find_if_not(tasks, &Task::IsDone);
        if (running == tasks.end())
            break;
        co_await *running;
    }
}

void MotionTasks::DisposeCompletedTasks() {
    std::erase_if(tasks, std::mem_fn(&Task::IsDone));
}

ENGINE_DESCRIBE(MotionController) {
    ENGINE_FIELD(useUnscaledTime);
}

bool MotionController::IsStopped(const CancellationToken& token) const {
    return token.IsCancelled() || !TrackedLife()->alive;
}

Task MotionController::PlayFrames(const TargetedMotionFrames* sequence, MotionTasks* tasks, bool instant,
                                  CancellationToken token) {
    for (const TargetedMotionContainer& frame : sequence->frames) {
        if (IsStopped(token))
            break;
        for (const auto& motion : frame.motions)
            tasks->Add(motion->PlayAsync(false, useUnscaledTime, instant, token));
        // This waits for the whole list, including motions that an earlier, cancelled pass left
        // running in it.
        co_await tasks->WhenAll(token);
    }
}

}
