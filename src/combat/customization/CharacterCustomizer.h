#pragma once

#include "combat/customization/Customizations.h"

namespace PavroKit::CharacterCustomization {

class CustomizableCharacter;

/// A group, and which of its customizations is chosen; -1 for none.
struct MeshCustomizationGroupData {
    ENGINE_RECORD(MeshCustomizationGroupData);

    int Count() const { return group ? static_cast<int>(group->Customizations().size()) : 0; }

    Ref<MeshCustomizationGroup> group;
    int defaultCustomizationIndex = -1;

    int curCustomizationIndex = -1;
};

/// Lets buttons cycle a character through the customizations of each group.
class CharacterCustomizer final : public Component {
    ENGINE_TYPE(CharacterCustomizer, Component);

public:
    void ApplyMeshCustomization(int groupIndex, int customizationIndex);
    void ApplyNextMeshCustomizationInGroup(int groupIndex);
    void ApplyPreviousMeshCustomizationInGroup(int groupIndex);

protected:
    void OnStarted() override;

private:
    /// Logs an error and gives none when there is no such group.
    MeshCustomizationGroupData* FindGroup(int groupIndex);
    void Apply(MeshCustomizationGroupData& data, int customizationIndex);
    void LogError(std::string_view message) const;

    Ref<CustomizableCharacter> character;
    std::vector<MeshCustomizationGroupData> meshGroups;
};

}
