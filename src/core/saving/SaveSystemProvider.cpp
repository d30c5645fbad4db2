/*
 * Maps typed values to the string, float and int entries of the engine's store. Single values go
 * through under their own key, while two helpers split vectors into components and put them
 * together again. Saving and loading build the component keys with the same function, so both
 * sides always agree on them.
 */
#include "core/saving/SaveSystemProvider.h"

#include "engine/storage/Store.h"

namespace PavroKit {

using Engine::Store;

namespace {

// Axis 0, 1 or 2 picks the letter, so the key "pos" with axis 1 gives "pos_PSS_Y". The axis must
// stay in that range. The text is part of the save format: after a change to it, vectors saved
// earlier would no longer be found.
std::string ComponentKey(std::string_view key, int axis) {
    return fmt::format("{}_PSS_{}", key, "XYZ"[axis]);
}

// The length comes from the vector type, so a two-component vector writes X and Y only. The caller
// passes the store's setter that fits the element type.
template <class Vector>
void SaveComponents(std::string_view key, const Vector& vector, auto save) {
    for (int axis = 0; axis < Vector::length(); ++axis)
        save(ComponentKey(key, axis), vector[axis]);
}

// The vector arrives holding the defaults, and each component is looked up on its own. With a
// default of (1, 2) and only X stored, as 5, the result is (5, 2).
template <class Vector>
Vector LoadComponents(std::string_view key, Vector vector, auto load) {
    for (int axis = 0; axis < Vector::length(); ++axis)
        vector[axis] = load(ComponentKey(key, axis), vector[axis]);
    return vector;
}

}

void PreferenceStoreProvider::SaveString(std::string_view key, std::string_view value) {
    Store::SetString(key, value);
}

void PreferenceStoreProvider::SaveFloat(std::string_view key, float value) {
    Store::SetFloat(key, value);
}

void PreferenceStoreProvider::SaveInt(std::string_view key, int value) {
    Store::SetInt(key, value);
}

void PreferenceStoreProvider::SaveBool(std::string_view key, bool value) {
    Store::SetInt(key, value ? 1 : 0);
}

void PreferenceStoreProvider::SaveVector2(std::string_view key, Engine::Vec2 value) {
    SaveComponents(key, value, &Store::SetFloat);
}

void PreferenceStoreProvider::SaveVector2Int(std::string_view key, Engine::Vec2Int value) {
    SaveComponents(key, value, &Store::SetInt);
}

void PreferenceStoreProvider::SaveVector3(std::string_view key, Engine::Vec3 value) {
    SaveComponents(key, value, &Store::SetFloat);
}

void PreferenceStoreProvider::SaveVector3Int(std::string_view key, Engine::Vec3Int value) {
    SaveComponents(key, value, &Store::SetInt);
}

std::string PreferenceStoreProvider::LoadString(std::string_view key, std::string_view defaultValue) {
    return Store::GetString(key, defaultValue);
}

float PreferenceStoreProvider::LoadFloat(std::string_view key, float defaultValue) {
    return Store::GetFloat(key, defaultValue);
}

int PreferenceStoreProvider::LoadInt(std::string_view key, int defaultValue) {
    return Store::GetInt(key, defaultValue);
}

bool PreferenceStoreProvider::LoadBool(std::string_view key, bool defaultValue) {
    // The default takes the same int form as a stored value, so it comes back unchanged for a
    // missing key. Any stored int other than 1 reads as false.
    return Store::GetInt(key, defaultValue ? 1 : 0) == 1;
}

Engine::Vec2 PreferenceStoreProvider::LoadVector2(std::string_view key, Engine::Vec2 defaultValue) {
    return LoadComponents(key, defaultValue, &Store::GetFloat);
}

Engine::Vec2Int PreferenceStoreProvider::LoadVector2Int(std::string_view key, Engine::Vec2Int defaultValue) {
    return LoadComponents(key, defaultValue, &Store::GetInt);
}

Engine::Vec3 PreferenceStoreProvider::LoadVector3(std::string_view key, Engine::Vec3 defaultValue) {
    return LoadComponents(key, defaultValue, &Store::GetFloat);
}

Engine::Vec3Int PreferenceStoreProvider::LoadVector3Int(std::string_view key, Engine::Vec3Int defaultValue) {
    return LoadComponents(key, defaultValue, &Store::GetInt);
}

bool PreferenceStoreProvider::HasKey(std::string_view key) {
    // Tests for exactly this entry, without adding a component suffix.
    return Store::Has(key);
}

void PreferenceStoreProvider::DeleteKey(std::string_view key) {
    Store::Delete(key);
}

void PreferenceStoreProvider::DeleteAll() {
    Store::DeleteAll();
}

}
