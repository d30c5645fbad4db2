#pragma once

#include "engine/loop/Startup.h"

namespace PavroKit {

/// What this layer sets up at launch, in order.
Engine::StartupHooks EconomyStartupHooks();

}
