/*
 * Hands out two build constants as views, with no state.
 */
#include "engine/loop/BuildInfo.h"

namespace Engine::BuildInfo {

std::string_view Version() {
    return PAVRO_VERSION;
}

std::string_view SourceFolder() {
    return PAVRO_SOURCE_DIR;
}

}
