#pragma once

#include "core/modules/IPavroPlayable.h"
#include "core/variables/PavroVariable.h"

namespace PavroKit::CharacterControls {

using Playables = std::vector<Ref<IPavroPlayable>>;

/// A named group of playables, such as the motor and the combat host, that are paused and resumed together.
class CharacterControlsCategory {
    ENGINE_RECORD(CharacterControlsCategory);

public:
    void Initialize();
    const Playables& ControlPlayables() const { return controlPlayables; }

    PavroString Category;
    /// Playables, or objects, each of which stands for its first playable.
    std::vector<Ref<Engine::Object>> PavroPlayableObjects;

private:
    Playables controlPlayables;
};

/// A character whose controls can be taken away by category, and that performs one exclusive action at a time.
class ICharacterController {
public:
    using Categories = std::map<std::string, Playables, std::less<>>;

    virtual ~ICharacterController() = default;

    const Categories& ControlsCategories() const { return controlsCategories; }
    /// The names, in the authored order.
    const std::vector<std::string>& AllCategories() const { return allCategories; }

    /// A category stays off until every toggler that switched it off has switched it on again.
    void ToggleControlCategory(std::string_view controlCategory, bool on, std::string_view togglerID);
    void ToggleAllControlCategories(bool on, std::string_view togglerID);

    const std::vector<int>& ActiveActionHashes() const { return activeActionHashes; }
    bool CanPerformNewAction() const { return canPerformNewAction; }
    void SetCanPerformNewAction(bool can) { canPerformNewAction = can; }

    /// False while another action is being performed.
    bool StartPerformingAction(int actionHash);
    void FinishPerformingAction(int actionHash);

protected:
    /// False when the name is taken.
    bool AddControlCategory(const CharacterControlsCategory& category);

private:
    Categories controlsCategories;
    std::vector<std::string> allCategories;
    std::vector<int> activeActionHashes;
    bool canPerformNewAction = true;
};

}
