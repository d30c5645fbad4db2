/*
 * Keeps the ids that hold one switch and calls the owner back when it goes from free to held and
 * from held to free. A repeated or empty id on adding, or an unknown one on removing, calls
 * nothing back.
 */
#include "core/influences/ControlReceiver.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ControlReceiver::ControlReceiver(Callback<> onFirstControllerAdded, Callback<std::string_view> onControllerAdded,
                                 Callback<> onAllControllersCleared)
    : onFirstControllerAdded(std::move(onFirstControllerAdded)),
      onControllerAdded(std::move(onControllerAdded)),
      onAllControllersCleared(std::move(onAllControllersCleared)) {}

void ControlReceiver::AddController(std::string_view controllerId) {
    if (controllerId.empty()) {
        PavroDebugger::Log("Control Reciever", "Controller ID can not be null or empty.", LogType::Error);
        return;
    }
    if (!allControllers.Insert(controllerId))
        return;

    // The id is in the set by now, so the callbacks find the switch held. When A and then B are
    // added, A raises both callbacks and B only the second.
    if (allControllers.Size() == 1)
        onFirstControllerAdded();
    onControllerAdded(controllerId);
}

void ControlReceiver::RemoveController(std::string_view controllerId) {
    if (allControllers.Erase(controllerId) && allControllers.IsEmpty())
        onAllControllersCleared();
}

void ControlReceiver::RemoveAllControllers() {
    allControllers.Clear();
    onAllControllersCleared();
}

}
