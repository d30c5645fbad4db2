#pragma once

#include "core/variables/ScriptableFloat.h"

namespace Engine {
class Sprite;
}

namespace PavroKit::Consumables {

/// A currency or a spendable resource: a saved amount, and all that the interface needs to show it. The presentation
/// starts as authored, and may be replaced at run time.
class Consumable : public ScriptableFloat {
    ENGINE_TYPE(Consumable, ScriptableFloat);

public:
    using Sprites = std::vector<Ref<Engine::Sprite>>;

    const std::string& DisplayName() const;
    const std::string& Description() const { return Shown().curDescription; }
    Ref<Engine::Sprite> Icon() const { return GetIcon(0); }
    const Sprites& Icons() const { return Shown().curIcons; }
    const Sprites& LockedIcons() const { return Shown().curLockedIcons; }
    Engine::Color Color() const { return GetColor(0); }

    // An index outside the list gives the first entry.

    /// Reads the authored names, whatever `SetDisplayNames` was given.
    const std::string& GetDisplayName(int nameIndex) const;
    Ref<Engine::Sprite> GetIcon(int iconIndex) const;
    Ref<Engine::Sprite> GetLockedIcon(int iconIndex) const;

    /// An index outside the list is an error.
    Engine::Color GetColor(int colorIndex) const;

    void SetDisplayNames(std::vector<std::string> names) { Shown().curDisplayNames = std::move(names); }
    void SetDescription(std::string text) { Shown().curDescription = std::move(text); }
    void SetIcons(Sprites sprites) { Shown().curIcons = std::move(sprites); }
    void SetLockedIcons(Sprites sprites) { Shown().curLockedIcons = std::move(sprites); }
    void SetColors(std::vector<Engine::Color> newColors) { Shown().curColors = std::move(newColors); }

protected:
    void OnInitialized() override;
    /// A currency that changes is spent or earned: a purchase, a price, a prize. It goes to the disk at once, unless a
    /// stretch of play, which a relaunch would put back, is open.
    void OnSavedValue() override;

private:
    struct Presentation {
        std::vector<std::string> curDisplayNames;
        std::string curDescription;
        Sprites curIcons;
        Sprites curLockedIcons;
        std::vector<Engine::Color> curColors;
    };

    Presentation& Shown() {
        EnsureInitialized();
        return presentation;
    }
    const Presentation& Shown() const {
        EnsureInitialized();
        return presentation;
    }

    std::vector<std::string> displayNames;
    Sprites icons;
    Sprites lockedIcons;
    std::vector<Engine::Color> colors;
    std::string description;

    Presentation presentation;
};

}
