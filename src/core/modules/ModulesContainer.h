#pragma once

#include "core/Core.h"

namespace PavroKit {

/// An authored list of modules of mixed kinds, which content writes as a plain list. Entries may be empty.
template <class TModule>
struct ModulesContainer {
    ENGINE_RECORD_TEMPLATE(ModulesContainer) {
        ENGINE_FIELD(modules);
        type.ShortForm("modules");
    }

    const std::vector<std::shared_ptr<TModule>>& Modules() const { return modules; }

    std::vector<std::shared_ptr<TModule>> modules;
};

}
