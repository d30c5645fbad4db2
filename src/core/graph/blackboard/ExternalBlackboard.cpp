/*
 * Sets up a shared blackboard on the first call only, and does so at start-up for those that the
 * settings list.
 */
#include "core/graph/blackboard/ExternalBlackboard.h"

#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit {

ENGINE_DESCRIBE(ExternalBlackboard) {
    type.Menu("Pavro Kit/AI3/Blackboard");
    ENGINE_FIELD(blackboard);
}

void ExternalBlackboard::Initialize() {
    // The exchange sets the flag and tests its old value in one step, so a blackboard that is both
    // listed in the settings and initialized by a user is set up once.
    if (!std::exchange(isInitialized, true))
        blackboard.Initialize();
}

bool ExternalBlackboard::RequireInitialized() const {
    if (!isInitialized)
        PavroDebugger::Log("External Blackboard",
                           "You're trying to get a property without initializing the blackboard, make sure to call "
                           "Initialize() first.",
                           LogType::Error, this);
    return isInitialized;
}

ENGINE_DESCRIBE(ExternalBlackboardsSettings) {
    ENGINE_FIELD(externalBlackboards);
}

void ExternalBlackboardsSettings::Initialize() {
    const auto settings = PavroSettings::GetSettings<ExternalBlackboardsSettings>();
    if (!settings)
        return;

    for (const Ref<ExternalBlackboard>& listed : settings->externalBlackboards) {
        // An empty slot is reported and passed over, so the blackboards after it are still
        // initialized.
        if (listed)
            listed->Initialize();
        else
            PavroDebugger::Log("External Blackboard", "A listed blackboard is missing.", LogType::Error,
                               settings.Get());
    }
}

}
