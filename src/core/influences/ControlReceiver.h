#pragma once

#include "core/Core.h"
#include "core/influences/IdSet.h"

namespace PavroKit {

/// A switch that any number of callers can hold at once, each under its own id. Its owner hears when the first one
/// takes hold and when the last one lets go.
class ControlReceiver {
public:
    ControlReceiver() = default;
    ControlReceiver(Callback<> onFirstControllerAdded, Callback<std::string_view> onControllerAdded,
                    Callback<> onAllControllersCleared);

    void AddController(std::string_view controllerId);
    void RemoveController(std::string_view controllerId);
    /// Reports the clearing even when nobody held the switch.
    void RemoveAllControllers();

    bool HasAnyController() const { return !allControllers.IsEmpty(); }
    bool IsAController(std::string_view controllerId) const { return allControllers.Contains(controllerId); }
    const IdSet& GetCurrentControllers() const { return allControllers; }

private:
    IdSet allControllers;
    Callback<> onFirstControllerAdded;
    Callback<std::string_view> onControllerAdded;
    Callback<> onAllControllersCleared;
};

}
