#pragma once

#include "core/variables/PavroVariable.h"
#include "core/variables/ScriptableVariable.h"

namespace PavroKit {

/// A saved number, such as a currency or a level, that may have a cap and by default never goes below 0.
class ScriptableFloat : public ScriptableVariable<float> {
    ENGINE_TYPE(ScriptableFloat, ScriptableVariable);

public:
    int ValueInt() const { return Math::RoundToInt(Value()); }
    int DisplayValueInt() const { return Math::RoundToInt(DisplayValue()); }

    /// Adds as much as the cap allows and reports that, which is negative when the value was above a lowered cap.
    virtual bool Add(float amount, bool hidden = false);
    /// False, with nothing changed, when there is not enough.
    virtual bool Deduct(float amount, bool hidden = false);
    void GenericAdd(float amount) { Add(amount); }

    virtual bool IsCapped() const { return capped; }
    /// 0 when it is not capped.
    virtual float GetCap() const { return capped ? cap.Value() : 0; }
    virtual void SetCap(float value);

    Event<float>& OnValueAdd() { return onValueAdd; }
    Event<float>& OnValueDeduct() { return onValueDeduct; }

protected:
    void ProcessValueBeforeSet() override;
    float GetSavedValue() override;
    void OnSavedValue() override;

    bool allowNegativeValues = false;
    bool capped = false;
    PavroFloat cap;

    const std::string& StorageKey();

private:
    Event<float> onValueAdd;
    Event<float> onValueDeduct;

    std::string storageKey; // Kept, because some floats are set on every frame.
};

}
