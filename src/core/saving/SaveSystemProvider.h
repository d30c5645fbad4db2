/*
 * Separates what can be saved from where it is kept, with an abstract interface and one
 * implementation on the engine's store. Loads report a missing key only by returning the default
 * they were given, so a caller that must know the difference asks for the key. The implementation
 * has no fields of its own; its state is the store.
 */
#pragma once

#include "engine/math/Vectors.h"

namespace PavroKit {

/// Where `PavroSaveSystem` keeps its values.
class SaveSystemProvider {
public:
    // Virtual, so that deleting an implementation through this base runs the right destructor.
    virtual ~SaveSystemProvider() = default;

    // All operations are pure virtual: a new value type needs a save and a load here, and an
    // override of both in each concrete provider.
    virtual void SaveString(std::string_view key, std::string_view value) = 0;
    virtual void SaveFloat(std::string_view key, float value) = 0;
    virtual void SaveInt(std::string_view key, int value) = 0;
    virtual void SaveBool(std::string_view key, bool value) = 0;
    virtual void SaveVector2(std::string_view key, Engine::Vec2 value) = 0;
    virtual void SaveVector2Int(std::string_view key, Engine::Vec2Int value) = 0;
    virtual void SaveVector3(std::string_view key, Engine::Vec3 value) = 0;
    virtual void SaveVector3Int(std::string_view key, Engine::Vec3Int value) = 0;

    // The default must be given here; the optional arguments belong to the static front, so they
    // do not depend on which class a virtual call is made through.
    virtual std::string LoadString(std::string_view key, std::string_view defaultValue) = 0;
    virtual float LoadFloat(std::string_view key, float defaultValue) = 0;
    virtual int LoadInt(std::string_view key, int defaultValue) = 0;
    virtual bool LoadBool(std::string_view key, bool defaultValue) = 0;
    virtual Engine::Vec2 LoadVector2(std::string_view key, Engine::Vec2 defaultValue) = 0;
    virtual Engine::Vec2Int LoadVector2Int(std::string_view key, Engine::Vec2Int defaultValue) = 0;
    virtual Engine::Vec3 LoadVector3(std::string_view key, Engine::Vec3 defaultValue) = 0;
    virtual Engine::Vec3Int LoadVector3Int(std::string_view key, Engine::Vec3Int defaultValue) = 0;

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

/// Keeps them in the engine's store. A bool is the int 1 or 0. A vector is one entry per component, under its key and
/// "_PSS_X", "_PSS_Y" or "_PSS_Z"; the key itself is never written.
class PreferenceStoreProvider final : public SaveSystemProvider {
public:
    void SaveString(std::string_view key, std::string_view value) override;
    void SaveFloat(std::string_view key, float value) override;
    void SaveInt(std::string_view key, int value) override;
    // Shares the int entries, so a bool and an int saved under one key overwrite each other.
    void SaveBool(std::string_view key, bool value) override;
    // Touches X and Y only: saved over a Vec3 under the same key, it leaves the old Z entry in
    // place.
    void SaveVector2(std::string_view key, Engine::Vec2 value) override;
    // Uses the same component keys as the float vector but int entries, so a key should stay with
    // one vector type.
    void SaveVector2Int(std::string_view key, Engine::Vec2Int value) override;
    void SaveVector3(std::string_view key, Engine::Vec3 value) override;
    void SaveVector3Int(std::string_view key, Engine::Vec3Int value) override;

    std::string LoadString(std::string_view key, std::string_view defaultValue) override;
    float LoadFloat(std::string_view key, float defaultValue) override;
    int LoadInt(std::string_view key, int defaultValue) override;
    // For a missing key LoadBool(key, true) gives true, but for a stored 2 it gives false.
    bool LoadBool(std::string_view key, bool defaultValue) override;
    Engine::Vec2 LoadVector2(std::string_view key, Engine::Vec2 defaultValue) override;
    Engine::Vec2Int LoadVector2Int(std::string_view key, Engine::Vec2Int defaultValue) override;
    Engine::Vec3 LoadVector3(std::string_view key, Engine::Vec3 defaultValue) override;
    Engine::Vec3Int LoadVector3Int(std::string_view key, Engine::Vec3Int defaultValue) override;

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
};

}
