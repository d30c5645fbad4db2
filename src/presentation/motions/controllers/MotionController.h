#pragma once

#include "core/Core.h"

namespace PavroKit::MotionFactory {

struct TargetedMotionFrames;

/// The tasks of a controller's running motions, with those that were cancelled and have not noticed yet.
class MotionTasks {
public:
    void Add(Task task);
    bool IsAnyRunning() const;
    /// Ends once none is running, or after the next one that ends when `token` is cancelled.
    Task WhenAll(CancellationToken token) const;

private:
    void DisposeCompletedTasks();

    std::vector<Task> tasks;
};

/// Owns motions and plays them. Their tasks have no host, so it cancels them when it is disabled or destroyed.
class MotionController : public Component {
    ENGINE_TYPE(MotionController, Component);

protected:
    void OnDisabled() override { motionCTS.Cancel(); }
    void OnDestroyed() override { motionCTS.Cancel(); }

    /// Also true once the controller is gone: one that was never active hears nothing of its destruction.
    bool IsStopped(const CancellationToken& token) const;

    /// One pass over `sequence`, each frame as long as its longest motion.
    Task PlayFrames(const TargetedMotionFrames* sequence, MotionTasks* tasks, bool instant, CancellationToken token);

    bool useUnscaledTime = false;

    CancellationSource motionCTS;
    MotionTasks activeMotionTasks;
};

}
