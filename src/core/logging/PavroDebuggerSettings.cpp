/*
 * Carries the stored debugger settings over into the logger's global state at start-up.
 */
#include "core/logging/PavroDebuggerSettings.h"

#include "core/settings/PavroSettings.h"

namespace PavroKit {

ENGINE_DESCRIBE(PavroDebuggerSettings) {
    ENGINE_FIELD(BuildLogLevel);
    ENGINE_FIELD(EditorLogLevel);
    ENGINE_FIELD(DisableColorCoding);
}

void PavroDebuggerSettings::Initialize() {
    const auto settings = PavroSettings::GetSettings<PavroDebuggerSettings>();
    if (!settings)
        return;

    PavroDebugger::SetLogLevel(settings->BuildLogLevel);
    // Tags go off whatever the settings hold, so the colour choice below shows only once something
    // turns them on again.
    PavroDebugger::SetTagsState(false);
    PavroDebugger::SetColorsState(!settings->DisableColorCoding);
}

}
