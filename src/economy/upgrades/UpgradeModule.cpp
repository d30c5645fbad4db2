/*
 * Ties each step to its path on initialisation, and describes the module types and their
 * containers to the engine.
 */
#include "economy/upgrades/UpgradeModule.h"

#include "core/utilities/Annotations.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(UpgradeModule) {}

void UpgradeModule::Initialize(const LinearUpgradePath& owner) {
    // Set before `OnInitialize`, so that an override can already use its path. The pointer does
    // not own the path, which must outlive the step.
    path = &owner;
    OnInitialize();
}

ENGINE_DESCRIBE(NormalUpgradeModule) {}

ENGINE_DESCRIBE(RepeatingUpgradeModule) {}

ENGINE_DESCRIBE(UpgradeModulesContainer) {
    ENGINE_FIELD(modules);
    type.ShortForm("modules");
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Upgrade", "Upgrades"});
}

ENGINE_DESCRIBE(RepeatingUpgradeModulesContainer) {
    ENGINE_FIELD(modules);
    type.ShortForm("modules");
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Upgrade", "Upgrades"});
}

}
