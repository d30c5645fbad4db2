#pragma once

#include "core/Core.h"

namespace PavroKit {

/// The configuration of one service: an asset in the folder "Pavro Settings". Modules are plain data, so their fields
/// are public. The three getters place and describe a module for tools; the game never reads them.
class SettingsModule : public DataAsset {
    ENGINE_TYPE(SettingsModule, DataAsset);

public:
    virtual int Priority() const { return 5000; }
    /// Its menu path, such as "General/Debugger".
    virtual std::string_view Name() const = 0;
    virtual std::string_view Description() const = 0;
};

}
