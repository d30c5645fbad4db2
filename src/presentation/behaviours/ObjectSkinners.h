#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Finds skins, which are templates in one resource folder, by name.
class SkinLoader : public Component {
    ENGINE_TYPE(SkinLoader, Component);

public:
    /// The copy that is in place, or none.
    virtual Ref<SceneObject> CurrentSkin() const = 0;

    Event<> OnSkinChanged;

protected:
    /// Loads the stored skin, or else the default one, when it is set to.
    void OnStarted() override;

    virtual void ApplySkin(const Ref<SceneObject>& skinPrefab) = 0;

    /// Keeps the current skin when there is none of that name.
    void LoadSkinNow(std::string_view skinName);
    /// The same on the next frame, unless that skin is in place already.
    Routine LoadingSkin(std::string skinName);

private:
    std::string objectID;
    std::string skinsPath;
    std::string defaultSkin;
    bool autoLoadSavedSkin = false;
};

/// Dresses its object in a copy of a skin.
class ObjectSkinner final : public SkinLoader {
    ENGINE_TYPE(ObjectSkinner, SkinLoader);

public:
    void LoadSkin(const std::string& skinName, bool immediate = false);
    void ApplySkin(const Ref<SceneObject>& skinPrefab) override;
    void ClearSkin();
    Ref<SceneObject> CurrentSkin() const override { return curSkinGO; }

private:
    void OnStarted() override;

    /// The parent of the copy; its own object when there is none.
    Ref<SceneObject> skinHolder;
    Ref<SceneObject> curSkinGO;
    bool controlledByGroup = false;
};

/// Gives several skinners the same skin at once.
class GroupObjectSkinner final : public SkinLoader {
    ENGINE_TYPE(GroupObjectSkinner, SkinLoader);

public:
    void LoadSkin(const std::string& skinName) { StartRoutine(LoadingSkin(skinName)); }
    /// That of the first skinner.
    Ref<SceneObject> CurrentSkin() const override;

private:
    void ApplySkin(const Ref<SceneObject>& skinPrefab) override;

    std::vector<Ref<ObjectSkinner>> objectSkinners;
};

}
