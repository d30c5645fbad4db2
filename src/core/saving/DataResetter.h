#pragma once

#include "core/Core.h"
#include "core/saving/IResettable.h"

namespace PavroKit {

/// Resets the saved data of a list of assets and scene objects; meant to be bound to a button.
class DataResetter final : public Component {
    ENGINE_TYPE(DataResetter, Component);

public:
    void ResetData();

protected:
    void OnCreated() override;

private:
    std::vector<Ref<Engine::Object>> resettableObjects;

    std::vector<Ref<IResettable>> resettables;
};

/// An asset that tells its listeners when its data has been reset.
class ResettableScriptableObject : public DataAsset {
    ENGINE_TYPE(ResettableScriptableObject, DataAsset);

public:
    void ResetData();

    Event<> OnSavedDataReset;

protected:
    virtual void OnDataReset() = 0;
};

}
