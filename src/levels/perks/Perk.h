#pragma once

#include "core/Core.h"
#include "core/assets/PavroAsset.h"
#include "core/conditions/Condition.h"
#include "core/saving/IResettable.h"

namespace Engine {
class Sprite;
}

namespace PavroKit {
class UISkin;
}

namespace PavroKit::Roguelike {

/// An entry of a perks group: a perk, or a sub-group of them. It initializes itself when it is loaded.
class PerkBase : public DataAsset, public IResettable {
    ENGINE_TYPE(PerkBase, DataAsset);

public:
    /// Holds no comma, since ids are stored in comma-separated lists.
    const std::string& ID() const { return id; }

    /// Only the first call counts.
    void Initialize();
    void ResetSavedData() override { OnResetSavedData(); }

protected:
    void OnEnabled() override { Initialize(); }
    virtual void OnInitialize() {}
    virtual void OnResetSavedData() {}

private:
    std::string id;

    bool isInitialized = false;
};

/// An upgrade that lasts for one run, and gains a level each time that it is taken. An offer presents it at the level
/// that it would reach, and the list of applied perks at the level that it has.
class Perk : public PerkBase {
    ENGINE_TYPE(Perk, PerkBase);

public:
    bool UnlimitedApplies() const { return unlimitedApplies; }
    int MaxAppliesCount() const { return maxAppliesCount; }
    /// Its level.
    int AppliesCount() const { return appliesCount; }
    bool IsApplied() const { return appliesCount > 0; }

    bool CanBeOffered();
    bool CanBeUnlocked();

    /// Raises its level, saves that and takes effect.
    void Apply();
    /// Takes effect at the level that it has.
    void PhantomApply() { OnApplied(); }
    /// Takes effect on the player of a new scene.
    void SceneLoaded() { OnSceneLoad(); }
    void Load();

    virtual std::string OfferDisplayName() const = 0;
    virtual std::string OfferDescription() const = 0;
    virtual std::string AppliedDisplayName() const = 0;
    virtual std::string AppliedDescription() const = 0;
    Ref<UISkin> OfferSkin() const { return OfferEntry(skinPerLevel); }
    Ref<UISkin> AppliedSkin() const { return AppliedEntry(skinPerLevel); }

    // Ask for an icon right after `LoadIcons`, and pair each load with a release.
    virtual Ref<Engine::Sprite> GetLoadedOfferIcon() const = 0;
    virtual Ref<Engine::Sprite> GetLoadedAppliedIcon() const = 0;
    virtual void LoadIcons();
    virtual void ReleaseIcons();

protected:
    void OnInitialize() override;
    void OnResetSavedData() override;
    void OnDestroyed() override;
    virtual void OnLoad() {}
    virtual void OnApplied() = 0;
    virtual void OnSceneLoad() = 0;

    bool HasIconRequesters() const { return iconRequesters > 0; }
    void ReportUnloadedIcons(std::string_view logTag) const;

    // A level past the end of a list uses its last entry.
    template <class Entry>
    Entry OfferEntry(const std::vector<Entry>& perLevel) const {
        return EntryAt(perLevel, appliesCount);
    }
    template <class Entry>
    Entry AppliedEntry(const std::vector<Entry>& perLevel) const {
        return EntryAt(perLevel, appliesCount - 1);
    }

private:
    template <class Entry>
    Entry EntryAt(const std::vector<Entry>& perLevel, int index) const {
        if (!perLevel.empty())
            return perLevel[std::clamp(index, 0, static_cast<int>(perLevel.size()) - 1)];
        ReportEmptyList();
        return {};
    }
    void ReportEmptyList() const;
    std::string AppliesSaveKey() const { return "PERK_APPLIES_COUNT_" + ID(); }

    bool unlockedByDefault = false;
    ConditionsGroup canBeUnlockedConditions;
    /// Evaluated each time that it is considered for an offer.
    ConditionsGroup availabilityConditions;
    bool unlimitedApplies = false;
    int maxAppliesCount = 1;
    std::vector<Ref<UISkin>> skinPerLevel;

    bool isUnlocked = false;
    int appliesCount = 0;
    bool iconsLoaded = false;
    int iconRequesters = 0;
};

using PerkList = std::vector<Ref<Perk>>;
using PerkSpan = std::span<const Ref<Perk>>;

inline bool Contains(PerkSpan perks, const Ref<Perk>& perk) {
    return std::ranges::find(perks, perk) != perks.end();
}

/// A perk that has its own texts and icons, one of each per level.
class IdentifiablePerk : public Perk {
    ENGINE_TYPE(IdentifiablePerk, Perk);

public:
    std::string OfferDisplayName() const override { return OfferEntry(displayNamePerLevel); }
    std::string OfferDescription() const override { return OfferEntry(descriptionPerLevel); }
    std::string AppliedDisplayName() const override { return AppliedEntry(displayNamePerLevel); }
    std::string AppliedDescription() const override { return AppliedEntry(descriptionPerLevel); }

    Ref<Engine::Sprite> GetLoadedOfferIcon() const override;
    Ref<Engine::Sprite> GetLoadedAppliedIcon() const override;
    /// They stay loaded after their release.
    void LoadIcons() override;

protected:
    void OnInitialize() override;

private:
    std::vector<std::string> displayNamePerLevel;
    std::vector<std::string> descriptionPerLevel;
    std::vector<PavroAsset<Engine::Sprite>> iconPerLevel;

    std::vector<Ref<Engine::Sprite>> loadedIconPerLevel;
};

}
