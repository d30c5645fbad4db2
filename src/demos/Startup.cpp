/*
 * Returns default startup hooks, as the demos set none.
 */
#include "demos/Startup.h"

namespace PavroKit {

Engine::StartupHooks DemosStartupHooks() {
    return {};
}

}
