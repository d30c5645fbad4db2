#include "presentation/Startup.h"

namespace PavroKit {

Engine::StartupHooks PresentationStartupHooks() {
    return {};
}

}
