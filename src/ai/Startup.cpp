/*
 * Returns a value-initialized set of startup hooks, with none filled in here.
 */
#include "ai/Startup.h"

namespace PavroKit {

Engine::StartupHooks AIStartupHooks() {
    return {};
}

}
