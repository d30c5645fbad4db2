/*
 * Requests a time scale under `controllerId` when enabled and withdraws it when disabled, leaving
 * the choice among several requests to TimeScaler.
 */
#include "core/influences/TimeScaleHolder.h"

#include "core/influences/TimeScaler.h"

namespace PavroKit {

ENGINE_DESCRIBE(TimeScaleHolder) {
    ENGINE_FIELD(controllerId);
    ENGINE_FIELD(timeScale);
}

void TimeScaleHolder::OnEnabled() {
    TimeScaler::SetTimeScale(controllerId, timeScale);
}

void TimeScaleHolder::OnDisabled() {
    TimeScaler::RemoveTimeScaleControl(controllerId);
}

}
