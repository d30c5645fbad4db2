#pragma once

#include "core/Core.h"

namespace PavroKit {

/// A presentation that takes its turn in a queue. An implementer is also an `Engine::Tracked` (a component, a module,
/// or a record that derives from it), so that the queue can tell when its owner is gone.
class IPavroQueueable {
public:
    virtual ~IPavroQueueable() = default;

    /// The lower runs first.
    virtual int Priority() const = 0;
    virtual void QueueablePerform() = 0;

    /// Set by the queue during the performance. The item calls it once when it is done, or blocks its queue.
    Callback<> OnQueueableConcludedPerformance;
};

/// Numbered queues that perform one item at a time. An idle queue starts at the end of the frame, so that all items of
/// one frame are put in order first.
class PavroQueues {
public:
    static void Enqueue(Ref<IPavroQueueable> queueable, int queueID = 0);
};

}
