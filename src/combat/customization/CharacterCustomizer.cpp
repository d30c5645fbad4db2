/*
 * Switches a character's mesh variants one group at a time, by a given index or by stepping
 * forwards and backwards. Each request finds its group and ends in Apply, which checks the index,
 * hands the customization to the character and records it as the current one. The defaults applied
 * at the start take the same path.
 */
#include "combat/customization/CharacterCustomizer.h"

#include "combat/customization/CustomizableCharacter.h"

namespace PavroKit::CharacterCustomization {

ENGINE_DESCRIBE(MeshCustomizationGroupData) {
    ENGINE_FIELD(group);
    ENGINE_FIELD(defaultCustomizationIndex);
}

ENGINE_DESCRIBE(CharacterCustomizer) {
    ENGINE_FIELD(character);
    ENGINE_FIELD(meshGroups);
    ENGINE_METHOD(ApplyNextMeshCustomizationInGroup);
    ENGINE_METHOD(ApplyPreviousMeshCustomizationInGroup);
}

void CharacterCustomizer::ApplyMeshCustomization(int groupIndex, int customizationIndex) {
    if (MeshCustomizationGroupData* data = FindGroup(groupIndex))
        Apply(*data, customizationIndex);
}

// Wraps at the end: with 3 customizations, index 2 is followed by 0. An empty group also gives 0,
// which Apply refuses with an error.
void CharacterCustomizer::ApplyNextMeshCustomizationInGroup(int groupIndex) {
    if (MeshCustomizationGroupData* data = FindGroup(groupIndex))
        Apply(*data, data->curCustomizationIndex + 1 < data->Count() ? data->curCustomizationIndex + 1 : 0);
}

// Wraps at the start: with 3 customizations, index 0 steps back to 2, and 2 to 1.
void CharacterCustomizer::ApplyPreviousMeshCustomizationInGroup(int groupIndex) {
    if (MeshCustomizationGroupData* data = FindGroup(groupIndex))
        Apply(*data, (data->curCustomizationIndex > 0 ? data->curCustomizationIndex : data->Count()) - 1);
}

void CharacterCustomizer::OnStarted() {
    // A negative default means that the group is left as it is.
    for (MeshCustomizationGroupData& data : meshGroups)
        if (data.defaultCustomizationIndex >= 0)
            Apply(data, data.defaultCustomizationIndex);
}

MeshCustomizationGroupData* CharacterCustomizer::FindGroup(int groupIndex) {
    if (groupIndex >= 0 && groupIndex < std::ssize(meshGroups))
        return &meshGroups[groupIndex];

    LogError(fmt::format("There is no group at index {}.", groupIndex));
    return nullptr;
}

void CharacterCustomizer::Apply(MeshCustomizationGroupData& data, int customizationIndex) {
    if (!character)
        return LogError("It has no character.");
    if (customizationIndex < 0 || customizationIndex >= data.Count())
        return LogError(fmt::format("The group has no customization at index {}.", customizationIndex));

    character->ApplyMeshCustomization(data.group->Customizations()[customizationIndex]);
    // Recorded only after both checks have passed, so a refused index does not shift the place
    // that next and previous step from.
    data.curCustomizationIndex = customizationIndex;
}

void CharacterCustomizer::LogError(std::string_view message) const {
    PavroDebugger::Log("Character Customizer", message, LogType::Error, this);
}

}
