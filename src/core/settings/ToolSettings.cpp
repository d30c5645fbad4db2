/*
 * Describes the tool settings to the engine; only `EditorUtilitiesSettings` has fields to list.
 */
#include "core/settings/ToolSettings.h"

namespace PavroKit {

ENGINE_DESCRIBE(EditorUtilitiesSettings) {
    ENGINE_FIELD(clearStoreOnPlay);
    ENGINE_FIELD(buildAddressedAssetsOnBuild);
    ENGINE_FIELD(adNetworkIdentifiers);
}

ENGINE_DESCRIBE(ProjectSetupSettings) {}

}
