/*
 * Serves an asset's id, names, description and icons from working copies that are made on first
 * access. Each public method therefore begins with EnsureInitialized. Icons are counted per index:
 * a request loads the sprite and adds a requester, and the release that brings the count to zero
 * unloads it, so requests and releases must be paired.
 */
#include "core/assets/IdentifiableScriptableObject.h"

#include "core/logging/PavroDebugger.h"
#include "engine/graphics/Sprite.h"

namespace PavroKit {

namespace {

using Icons = std::vector<PavroAsset<Engine::Sprite>>;

// Has static lifetime, so getters can return a reference to it when there is no name.
const std::string noName;

bool HasIndex(const auto& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

// The count list has one slot per icon, so checking the index against it covers both lists. A bad
// index gives null and counts nothing.
Ref<Engine::Sprite> Request(const Icons& icons, std::vector<int>& requesters, int index) {
    if (!HasIndex(requesters, index))
        return nullptr;

    ++requesters[index];
    return icons[index].Load();
}

// Neither loads nor counts, so the caller gains no hold on the sprite.
Ref<Engine::Sprite> GetIfLoaded(const Icons& icons, int index) {
    return HasIndex(icons, index) ? icons[index].LoadedAsset() : nullptr;
}

void Release(const Icons& icons, std::vector<int>& requesters, int index) {
    if (!HasIndex(requesters, index))
        return;

    // After two requests the first release leaves 1 and keeps the sprite; the second reaches 0 and
    // lets it go. The clamp stops surplus releases from making the count negative, which would
    // swallow later requests.
    requesters[index] = std::max(requesters[index] - 1, 0);
    if (requesters[index] == 0)
        icons[index].Release();
}

}

ENGINE_DESCRIBE(IdentifiableScriptableObject) {
    ENGINE_FIELD(id);
    ENGINE_FIELD(displayNames);
    ENGINE_FIELD(description);
    ENGINE_FIELD(icons);
    ENGINE_FIELD(lockedIcons);
}

ENGINE_DESCRIBE(CharacterIdentity) {
    type.Menu("Pavro Kit/Identities/Character Identity");
}

const std::string& IdentifiableScriptableObject::ID() const {
    EnsureInitialized();
    return curID;
}

const std::string& IdentifiableScriptableObject::DisplayName() const {
    EnsureInitialized();
    return curDisplayNames.empty() ? noName : curDisplayNames.front();
}

const std::string& IdentifiableScriptableObject::Description() const {
    EnsureInitialized();
    return curDescription;
}

// Unlike DisplayName, which quietly returns noName when the list is empty, a bad index is logged
// here.
const std::string& IdentifiableScriptableObject::GetDisplayName(int nameIndex) const {
    EnsureInitialized();
    if (HasIndex(curDisplayNames, nameIndex))
        return curDisplayNames[nameIndex];

    PavroDebugger::Log(Name(), fmt::format("There is no display name at index {}.", nameIndex), LogType::Error, this);
    return noName;
}

Ref<Engine::Sprite> IdentifiableScriptableObject::RequestIcon(int iconIndex) {
    EnsureInitialized();
    return Request(icons, curIconRequesters, iconIndex);
}

Ref<Engine::Sprite> IdentifiableScriptableObject::GetIconIfLoaded(int iconIndex) const {
    EnsureInitialized();
    return GetIfLoaded(icons, iconIndex);
}

void IdentifiableScriptableObject::ReleaseIcon(int iconIndex) {
    EnsureInitialized();
    Release(icons, curIconRequesters, iconIndex);
}

Ref<Engine::Sprite> IdentifiableScriptableObject::RequestLockedIcon(int iconIndex) {
    EnsureInitialized();
    return Request(lockedIcons, curLockedIconRequesters, iconIndex);
}

Ref<Engine::Sprite> IdentifiableScriptableObject::GetLockedIconIfLoaded(int iconIndex) const {
    EnsureInitialized();
    return GetIfLoaded(lockedIcons, iconIndex);
}

void IdentifiableScriptableObject::ReleaseLockedIcon(int iconIndex) {
    EnsureInitialized();
    Release(lockedIcons, curLockedIconRequesters, iconIndex);
}

// The const getters need this cast because the first of them to be called fills the working
// copies.
void IdentifiableScriptableObject::EnsureInitialized() const {
    if (!isInitialized)
        const_cast<IdentifiableScriptableObject*>(this)->Initialize();
}

void IdentifiableScriptableObject::Initialize() {
    // An asset without an authored id goes by its own name.
    curID = id.empty() ? Name() : id;
    curDisplayNames = displayNames;
    curDescription = description;
    curIconRequesters.resize(icons.size());
    curLockedIconRequesters.resize(lockedIcons.size());
    // Set before OnInitialized, so an override can call the getters without starting the
    // initialization again.
    isInitialized = true;
    OnInitialized();
}

}
