#pragma once

namespace PavroKit {

/// Something that saves data and can put it back to its defaults.
class IResettable {
public:
    virtual ~IResettable() = default;

    virtual void ResetSavedData() = 0;
};

}
