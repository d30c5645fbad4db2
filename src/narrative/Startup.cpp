#include "narrative/Startup.h"

namespace PavroKit {

Engine::StartupHooks NarrativeStartupHooks() {
    return {};
}

}
