#pragma once

#include "core/Core.h"
#include "core/saving/IResettable.h"

namespace PavroKit {

/// An asset that holds one value for everything that refers to it, saves it, and announces every change. Beside the
/// value it keeps a display value, which a hidden change leaves behind until a presenter catches up.
template <class T>
class ScriptableVariable : public DataAsset, public IResettable {
    ENGINE_TEMPLATE(ScriptableVariable, DataAsset) {
        ENGINE_FIELD(defaultValue);
        ENGINE_FIELD(id);
        ENGINE_FIELD(autoSave);
        ENGINE_FIELD(migrateFromOldId);
        ENGINE_FIELD(oldId);
        ENGINE_FIELD(onValueChange);
        ENGINE_FIELD(onValueChangeVoid);
        ENGINE_FIELD(onValueChangeSelf);
        ENGINE_FIELD(onDisplayValueChange);
        type.Method("Set", [](ScriptableVariable& self, T value) { self.Set(std::move(value)); });
        ENGINE_METHOD(SetDisplayValue);
        ENGINE_METHOD(Save);
        ENGINE_METHOD(ResetSavedData);
    }

public:
    const T& Value() const {
        EnsureInitialized();
        return currentValue;
    }
    const T& DisplayValue() const {
        EnsureInitialized();
        return currentDisplayValue;
    }
    const T& DefaultValue() const { return defaultValue; }
    /// Whether each change is saved as it is made.
    bool AutoSave() const { return autoSave; }
    /// The authored id, or the asset's name without one.
    const std::string& ID() const { return id.empty() ? Name() : id; }

    Event<T>& OnValueChange() { return onValueChange; }
    Event<Ref<ScriptableVariable>>& OnValueChangeSelf() { return onValueChangeSelf; }
    Event<T>& OnDisplayValueChange() { return onDisplayValueChange; }

    /// Saves and raises its events also when the value stays the same.
    void Set(T value, bool hidden = false) {
        EnsureInitialized();
        currentValue = std::move(value);
        ProcessValueBeforeSet();
        if (!hidden)
            SetDisplayValue(currentValue);
        if (autoSave)
            Save();

        onValueChange.Raise(currentValue);
        onValueChangeSelf.Raise(this);
        onValueChangeVoid.Raise();
    }

    void SetDisplayValue(T value) {
        EnsureInitialized();
        currentDisplayValue = value;
        onDisplayValueChange.Raise(std::move(value));
    }

    void Save() {
        EnsureInitialized();
        OnSavedValue();
    }

    /// Saves the default, whatever `autoSave` says. Only the display event is raised.
    void ResetSavedData() override {
        EnsureInitialized();
        currentValue = defaultValue;
        SetDisplayValue(defaultValue);
        Save();
    }

protected:
    explicit ScriptableVariable(bool autoSave = true) : autoSave(autoSave) {}

    void OnEnabled() override { EnsureInitialized(); }

    /// May correct `currentValue`.
    virtual void ProcessValueBeforeSet() {}
    /// The stored value, or the default.
    virtual T GetSavedValue() = 0;
    /// Stores `currentValue`.
    virtual void OnSavedValue() = 0;
    virtual void OnInitialized() {}

    /// Loads the stored value, also when that was done before.
    void Initialize() {
        currentValue = currentDisplayValue = GetSavedValue();
        isInitialized = true;
        OnInitialized();
    }

    /// Assets may refer to each other in cycles, so one can be asked before it has been enabled.
    void EnsureInitialized() const {
        if (!isInitialized) [[unlikely]]
            const_cast<ScriptableVariable*>(this)->Initialize();
    }

    T defaultValue{};
    std::string id;
    bool autoSave;
    bool migrateFromOldId = false;
    std::string oldId;

    T currentValue{};

private:
    Event<T> onValueChange;
    Event<> onValueChangeVoid;
    Event<Ref<ScriptableVariable>> onValueChangeSelf;
    Event<T> onDisplayValueChange;

    T currentDisplayValue{};
    bool isInitialized = false;
};

extern template class ScriptableVariable<float>;
extern template class ScriptableVariable<std::string>;
extern template class ScriptableVariable<LayerMask>;
extern template class ScriptableVariable<Vec3>;

class ScriptableString : public ScriptableVariable<std::string> {
    ENGINE_TYPE(ScriptableString, ScriptableVariable);

public:
    /// The hash that blackboards know a property of that name by.
    int GetDefaultValueHash() const;

protected:
    std::string GetSavedValue() override;
    void OnSavedValue() override;

private:
    std::string StorageKey() const { return ID() + "_STRING_SV_VALUE"; }

    mutable std::optional<int> defaultValueHash;
};

/// A variable that starts from its default at every launch.
template <class T>
class UnsavedScriptableVariable : public ScriptableVariable<T> {
    ENGINE_TEMPLATE(UnsavedScriptableVariable, ScriptableVariable<T>) {}

protected:
    UnsavedScriptableVariable() : ScriptableVariable<T>(false) {}

    T GetSavedValue() override { return this->defaultValue; }
    void OnSavedValue() override {}
};

class ScriptableLayerMask : public UnsavedScriptableVariable<LayerMask> {
    ENGINE_TYPE(ScriptableLayerMask, UnsavedScriptableVariable);
};

class ScriptableVector3 : public UnsavedScriptableVariable<Vec3> {
    ENGINE_TYPE(ScriptableVector3, UnsavedScriptableVariable);
};

}
