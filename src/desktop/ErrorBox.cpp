#include "desktop/ErrorBox.h"

#include "desktop/Sdl.h"

namespace Desktop {

void ShowErrorBox(const std::string& title, const std::string& message) {
    // Needs no SDL_Init, and no window to belong to.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}
