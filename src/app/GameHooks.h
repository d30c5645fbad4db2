#pragma once

#include "engine/loop/Startup.h"

namespace Pavro {

/// The start-up hooks of every layer, from the bottom up.
Engine::StartupHooks GameHooks();

}
