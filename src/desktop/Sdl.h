/*
 * Gives SDL's objects `unique_ptr` owners whose deleter calls the matching SDL function, so that
 * each is freed when its owner goes.
 */
#pragma once

#include <SDL2/SDL.h>

namespace Desktop::Sdl {

template <auto Free>
struct Freer {
    void operator()(auto* object) const { Free(object); }
};

using Context = std::unique_ptr<void, Freer<SDL_GL_DeleteContext>>;
using Stream = std::unique_ptr<SDL_RWops, Freer<SDL_RWclose>>;
using Surface = std::unique_ptr<SDL_Surface, Freer<SDL_FreeSurface>>;
using Text = std::unique_ptr<char, Freer<SDL_free>>;
using Window = std::unique_ptr<SDL_Window, Freer<SDL_DestroyWindow>>;

}
