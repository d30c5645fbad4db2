#pragma once

#include <vector>

namespace Engine {

/// The five moments of a launch at which layers set their services up, in order.
enum class StartupPhase { Registration, AfterCodeLoad, BeforeSplashScreen, BeforeFirstScene, AfterFirstScene };

struct StartupHook {
    StartupPhase phase;
    void (*run)();
};

/// Within a phase, hooks run in the order of the list.
using StartupHooks = std::vector<StartupHook>;

}
