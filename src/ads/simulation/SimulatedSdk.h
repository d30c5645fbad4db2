#pragma once

#include "ads/sdk/Sdks.h"

namespace PavroKit::Ads {

/// The start-up of a simulated SDK, which takes a few frames.
template <class Interface>
class SimulatedSdk : public Interface, public Engine::Tracked {
public:
    SimulatedSdk() { StartUp(); }

    bool IsInitialized() const override { return initialized; }
    Event<>& OnInitialized() override { return onInitialized; }

    /// While this is set, it does not become ready.
    bool stallsStartUp = false;

private:
    static constexpr int startUpFrames = 5;

    Task StartUp() {
        for (int frame = 0; frame < startUpFrames || stallsStartUp; ++frame)
            co_await Engine::NextFrame();
        initialized = true;
        onInitialized.Raise();
    }

    bool initialized = false;
    Event<> onInitialized;
};

}
