#include "puzzle/Startup.h"

namespace PavroKit {

Engine::StartupHooks PuzzleStartupHooks() {
    return {};
}

}
