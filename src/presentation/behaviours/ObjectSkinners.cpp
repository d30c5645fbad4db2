/*
 * Swaps the visible skin of an object, or of a group, for one loaded by name. The base class finds
 * the template and leaves the dressing to `ApplySkin`, which a group passes on to its members.
 */
#include "presentation/behaviours/ObjectSkinners.h"

#include "engine/content/Resources.h"
#include "engine/storage/Store.h"

namespace PavroKit {

ENGINE_DESCRIBE(SkinLoader) {
    ENGINE_FIELD(objectID);
    ENGINE_FIELD(skinsPath);
    ENGINE_FIELD(defaultSkin);
    ENGINE_FIELD(autoLoadSavedSkin);
    ENGINE_FIELD(OnSkinChanged);
}

void SkinLoader::OnStarted() {
    // An `objectID` of "hat" reads the key "hat_SKIN".
    if (autoLoadSavedSkin)
        StartRoutine(LoadingSkin(Engine::Store::GetString(objectID + "_SKIN", defaultSkin)));
}

void SkinLoader::LoadSkinNow(std::string_view skinName) {
    if (const auto skin = Engine::Resources::Load<SceneObject>(fmt::format("{}/{}", skinsPath, skinName)))
        ApplySkin(skin);
    else
        Engine::Log::Info("Couldn't load the skin.", this);
}

// Takes the name by value, since the routine outlives the call that started it.
Routine SkinLoader::LoadingSkin(std::string skinName) {
    if (CurrentSkin() && CurrentSkin()->Name() == skinName) {
        Engine::Log::Info("No need to load the skin again.", this);
        co_return;
    }
    co_await Engine::NextFrame();
    LoadSkinNow(skinName);
}

ENGINE_DESCRIBE(ObjectSkinner) {
    ENGINE_FIELD(skinHolder);
    ENGINE_FIELD(curSkinGO);
    ENGINE_FIELD(controlledByGroup);
    ENGINE_METHOD(ApplySkin);
    ENGINE_METHOD(ClearSkin);
    type.Method("LoadSkin", [](ObjectSkinner& self, const std::string& skinName) { self.LoadSkin(skinName); });
}

void ObjectSkinner::OnStarted() {
    // A member of a group leaves the initial load to the group, or it could be dressed twice.
    if (!controlledByGroup)
        Base::OnStarted();
}

void ObjectSkinner::LoadSkin(const std::string& skinName, bool immediate) {
    if (immediate)
        LoadSkinNow(skinName);
    else
        StartRoutine(LoadingSkin(skinName));
}

void ObjectSkinner::ApplySkin(const Ref<SceneObject>& skinPrefab) {
    ClearSkin();
    curSkinGO = Engine::Clone(skinPrefab, skinHolder ? skinHolder : Owner());
    // `LoadingSkin` compares this name with the requested one, so the copy must carry the name of
    // its template.
    curSkinGO->SetName(skinPrefab->Name());
    OnSkinChanged.Raise();
}

void ObjectSkinner::ClearSkin() {
    // Empties the field in the same step, so `CurrentSkin` never returns a copy that is being
    // destroyed.
    Engine::Destroy(std::exchange(curSkinGO, nullptr));
}

ENGINE_DESCRIBE(GroupObjectSkinner) {
    ENGINE_FIELD(objectSkinners);
    ENGINE_METHOD(LoadSkin);
}

Ref<SceneObject> GroupObjectSkinner::CurrentSkin() const {
    // `LoadingSkin` judges the whole group by this answer: when the first member wears the skin,
    // none is dressed again.
    return !objectSkinners.empty() && objectSkinners.front() ? objectSkinners.front()->CurrentSkin() : nullptr;
}

void GroupObjectSkinner::ApplySkin(const Ref<SceneObject>& skinPrefab) {
    for (const Ref<ObjectSkinner>& skinner : objectSkinners)
        if (skinner)
            skinner->ApplySkin(skinPrefab);
    // Comes after the loop, so listeners of the group find its members already dressed; each
    // member has raised its own event by then.
    OnSkinChanged.Raise();
}

}
