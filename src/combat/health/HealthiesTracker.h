#pragma once

#include "combat/health/HitInfo.h"

namespace PavroKit {

namespace Healthies {
class Healthy;
}

/// Announces the death of every `Healthy` that carries a `GloballyTrackDeath` module, with the killing hit.
class HealthiesTracker {
public:
    using DeathEvent = Event<Healthies::Healthy&, const Healthies::HitInfo&>;

    static DeathEvent& OnHealthyDeath() { return Engine::Global<State>().onHealthyDeath; }
    static void SignalHealthyDeath(Healthies::Healthy& healthy, const Healthies::HitInfo& killHit) {
        OnHealthyDeath().Raise(healthy, killHit);
    }

private:
    struct State {
        DeathEvent onHealthyDeath;
    };
};

}
