#pragma once

#include "core/assets/PavroAsset.h"

namespace Engine {
class Sprite;
}

namespace PavroKit {

/// The base of catalogued assets: a stable id for storage keys, texts for the player, and icons whose users are
/// counted, so that one that is loaded on demand is released only by the last of them.
class IdentifiableScriptableObject : public DataAsset {
    ENGINE_TYPE(IdentifiableScriptableObject, DataAsset);

public:
    /// The authored id, or the asset's name without one.
    virtual const std::string& ID() const;
    /// The first display name; empty without any.
    virtual const std::string& DisplayName() const;
    virtual const std::string& Description() const;
    const std::string& GetDisplayName(int nameIndex) const;

    void SetDisplayNames(std::vector<std::string> names) { curDisplayNames = std::move(names); }
    void SetDescription(std::string text) { curDescription = std::move(text); }

    // An index outside the list gives none, and releases nothing.

    Ref<Engine::Sprite> RequestIcon(int iconIndex = 0);
    Ref<Engine::Sprite> GetIconIfLoaded(int iconIndex = 0) const;
    void ReleaseIcon(int iconIndex = 0);

    Ref<Engine::Sprite> RequestLockedIcon(int iconIndex = 0);
    Ref<Engine::Sprite> GetLockedIconIfLoaded(int iconIndex = 0) const;
    void ReleaseLockedIcon(int iconIndex = 0);

protected:
    IdentifiableScriptableObject() = default;

    void OnEnabled() override { EnsureInitialized(); }
    virtual void OnInitialized() {}

    /// Assets may refer to each other in cycles, so one can be asked before it has been enabled.
    void EnsureInitialized() const;

    std::string id;
    std::vector<std::string> displayNames;
    std::string description;
    std::vector<PavroAsset<Engine::Sprite>> icons;
    std::vector<PavroAsset<Engine::Sprite>> lockedIcons;

private:
    void Initialize();

    bool isInitialized = false;
    std::string curID;
    std::vector<std::string> curDisplayNames;
    std::string curDescription;
    std::vector<int> curIconRequesters;
    std::vector<int> curLockedIconRequesters;
};

/// A character's names and portraits.
class CharacterIdentity final : public IdentifiableScriptableObject {
    ENGINE_TYPE(CharacterIdentity, IdentifiableScriptableObject);
};

}
