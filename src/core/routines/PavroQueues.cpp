/*
 * Keeps one waiting list per queue number and performs its items one at a time. Adding an item
 * sorts the list and, unless one is already pending, starts a routine that waits for the end of
 * the frame. From then on, each conclusion starts the next item directly.
 */
#include "core/routines/PavroQueues.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/routines/Yielders.h"

namespace PavroKit {

namespace {

using Item = Ref<IPavroQueueable>;

/// A record can outlast the component that holds it, so the reference alone does not tell.
bool HasLostItsOwner(const Item& item) {
    // An empty item counts as lost too, so the same test also means that nothing is performing.
    return !item || !item.Erased().life->IsListening();
}

class Queue : public Engine::Tracked {
public:
    void Add(Item item) {
        std::erase_if(queueables, HasLostItsOwner);
        queueables.push_back(std::move(item));
        // The sort is stable, so items of equal priority keep the order in which they were added.
        std::ranges::stable_sort(queueables, {}, [](const Item& queued) { return queued->Priority(); });

        if (!latePerformance.IsRunning())
            latePerformance = GeneralCoroutinePlayer::StartCoroutine(PerformAtEndOfFrame());
    }

private:
    Routine PerformAtEndOfFrame() {
        co_await SceneSettled();
        AttemptPerformance();
    }

    void AttemptPerformance() {
        std::erase_if(queueables, HasLostItsOwner);
        // While an item is performing, its conclusion will call here again, so the waiting ones
        // can be left.
        if (!HasLostItsOwner(performingQueueable) || queueables.empty())
            return;

        const Item item = performingQueueable = queueables.front();
        queueables.erase(queueables.begin());
        item->OnQueueableConcludedPerformance = {this, [this, item] { OnConcluded(item); }};
        item->QueueablePerform();
    }

    void OnConcluded(const Item& item) {
        if (item)
            item->OnQueueableConcludedPerformance = nullptr;
        if (item == performingQueueable)
            performingQueueable = nullptr;
        AttemptPerformance();
    }

    std::vector<Item> queueables;
    Item performingQueueable;
    RoutineHandle latePerformance;
};

struct State {
    // Map nodes never move, which matters because routines and callbacks hold the address of their
    // queue.
    std::map<int, Queue> queues;
};

}

void PavroQueues::Enqueue(Ref<IPavroQueueable> queueable, int queueID) {
    if (queueable)
        Engine::Global<State>().queues[queueID].Add(std::move(queueable));
    else
        PavroDebugger::Log("Queues", "The item you want to enqueue is null.", LogType::Error);
}

}
