#pragma once

#include "desktop/Sdl.h"
#include "engine/math/Vectors.h"

namespace Desktop {

/// Reports a mouse or keyboard event to the engine's input, and ignores any other. `windowSize` is in the window's own
/// units, which on a dense display are larger than pixels.
void FeedInput(const SDL_Event& event, Engine::Vec2 windowSize);

}
