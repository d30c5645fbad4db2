#pragma once

#include "combat/health/Healthy.h"
#include "kit/TestApp.h"

namespace Testing {

inline PavroKit::Healthies::HitInfo Hit(float damage) {
    return {damage, nullptr, false};
}

/// Spawns an object, and gives its `Healthy` once that is initialized.
inline Engine::Ref<PavroKit::Healthies::Healthy> SpawnHealthy(TestApp& app, std::string_view yaml) {
    const auto healthy = app.Spawn<PavroKit::Healthies::Healthy>(yaml);
    app.Step();
    return healthy;
}

/// The text of an object whose only component is a `Healthy` with these fields.
inline std::string HealthyWith(std::string_view fields) {
    return fmt::format("components: [!PavroKit::Healthies::Healthy {{ {} }}]", fields);
}

}
