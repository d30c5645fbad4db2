/*
 * Gives static access to saved values by passing each call to one provider, a global object shared
 * by all callers. No value is held here, so the provider alone decides how and under which entries
 * it is stored. The overloads that take separate components pack them into a vector and call the
 * vector form.
 */
#pragma once

#include "core/saving/SaveSystemProvider.h"
#include "engine/loop/Global.h"

namespace PavroKit {

/// Saves and loads the player's progress by key. A load of a missing key gives the default.
class PavroSaveSystem {
public:
    using Key = std::string_view;

    static void SaveString(Key key, std::string_view value) { Provider().SaveString(key, value); }
    static void SaveFloat(Key key, float value) { Provider().SaveFloat(key, value); }
    static void SaveInt(Key key, int value) { Provider().SaveInt(key, value); }
    static void SaveBool(Key key, bool value) { Provider().SaveBool(key, value); }
    static void SaveVector2(Key key, Engine::Vec2 value) { Provider().SaveVector2(key, value); }
    // Writes the same entries as the vector form, so a value saved one way can be loaded the other
    // way.
    static void SaveVector2(Key key, float x, float y) { SaveVector2(key, {x, y}); }
    static void SaveVector2Int(Key key, Engine::Vec2Int value) { Provider().SaveVector2Int(key, value); }
    static void SaveVector2Int(Key key, int x, int y) { SaveVector2Int(key, {x, y}); }
    static void SaveVector3(Key key, Engine::Vec3 value) { Provider().SaveVector3(key, value); }
    static void SaveVector3(Key key, float x, float y, float z) { SaveVector3(key, {x, y, z}); }
    static void SaveVector3Int(Key key, Engine::Vec3Int value) { Provider().SaveVector3Int(key, value); }
    static void SaveVector3Int(Key key, int x, int y, int z) { SaveVector3Int(key, {x, y, z}); }

    static std::string LoadString(Key key, std::string_view defaultValue = {}) {
        return Provider().LoadString(key, defaultValue);
    }
    static float LoadFloat(Key key, float defaultValue = 0) { return Provider().LoadFloat(key, defaultValue); }
    // With the default of 0, a stored 0 and a missing key look alike; another default or HasKey
    // tells them apart.
    static int LoadInt(Key key, int defaultValue = 0) { return Provider().LoadInt(key, defaultValue); }
    static bool LoadBool(Key key, bool defaultValue = false) { return Provider().LoadBool(key, defaultValue); }
    static Engine::Vec2 LoadVector2(Key key, Engine::Vec2 defaultValue = {}) {
        return Provider().LoadVector2(key, defaultValue);
    }
    // The numbers are the default, not a filter: LoadVector2(key, 1, 2) gives (1, 2) when nothing
    // is stored.
    static Engine::Vec2 LoadVector2(Key key, float x, float y) { return LoadVector2(key, {x, y}); }
    static Engine::Vec2Int LoadVector2Int(Key key, Engine::Vec2Int defaultValue = {}) {
        return Provider().LoadVector2Int(key, defaultValue);
    }
    static Engine::Vec2Int LoadVector2Int(Key key, int x, int y) { return LoadVector2Int(key, {x, y}); }
    static Engine::Vec3 LoadVector3(Key key, Engine::Vec3 defaultValue = {}) {
        return Provider().LoadVector3(key, defaultValue);
    }
    static Engine::Vec3 LoadVector3(Key key, float x, float y, float z) { return LoadVector3(key, {x, y, z}); }
    static Engine::Vec3Int LoadVector3Int(Key key, Engine::Vec3Int defaultValue = {}) {
        return Provider().LoadVector3Int(key, defaultValue);
    }
    static Engine::Vec3Int LoadVector3Int(Key key, int x, int y, int z) { return LoadVector3Int(key, {x, y, z}); }

    static bool HasKey(Key key) { return Provider().HasKey(key); }
    static void DeleteKey(Key key) { Provider().DeleteKey(key); }
    // The provider hands this to the engine's store as a whole, with no filter for keys written
    // through this class.
    static void DeleteAll() { Provider().DeleteAll(); }

private:
    // Returned as the base type, so the calls above depend on the interface alone and the choice
    // of provider stays on this line.
    static SaveSystemProvider& Provider() { return Engine::Global<PreferenceStoreProvider>(); }
};

}
