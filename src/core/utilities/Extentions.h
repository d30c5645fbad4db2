// Small operations on types that are not ours to add members to. The first argument is the value that is extended.
#pragma once

#include "core/utilities/KHelper.h"

namespace Engine {
struct SceneInfo;
}

namespace PavroKit {

struct FloatExtentions {
    static std::string ToCompactNumberString(float value) { return KHelper::CompactNumberString(value); }
};

struct IntExtentions {
    static std::string ToCompactNumberString(int value) {
        return KHelper::CompactNumberString(static_cast<float>(value));
    }
};

struct StringExtentions {
    static void CopyToClipboard(std::string_view value) { KHelper::CopyToClipboard(value); }
    /// Replaces the list's entries with the pieces. Empty pieces count, except after a trailing separator.
    static void SplitNonAlloc(std::string_view value, char separator, std::vector<std::string>& listToFill);
};

struct SceneExtentions {
    static bool WasSceneLoadedAdditively(const Engine::SceneInfo& scene);
};

struct EngineObjectExtentions {
    /// The object itself, or the holder of a component; none for an asset.
    static Ref<Engine::SceneObject> SceneObject(const Ref<Engine::Object>& object);
};

struct Vector2IntExtentions {
    /// Each component becomes -1, 0 or 1.
    static Engine::Vec2Int ToDirection(Engine::Vec2Int v) { return glm::sign(v); }
};

struct Vector3Extentions {
    static float DistanceSqr(Vec3 a, Vec3 b) { return Math::SqrDistance(a, b); }
    static Engine::Vec3Int RoundToInt(Vec3 v) {
        return {Math::RoundToInt(v.x), Math::RoundToInt(v.y), Math::RoundToInt(v.z)};
    }
    /// A position in tenths of a unit, and back.
    static Engine::Vec3Int RoundToIntOf10(Vec3 v) { return RoundToInt(v * 10.f); }
    static Vec3 DeroundIntOf10(Vec3 v) { return v / 10.f; }
    static Vec3 DeroundIntOf10(Engine::Vec3Int v) { return DeroundIntOf10(Vec3(v)); }
};

struct Vector3IntExtentions {
    /// From tenths of a unit.
    static Vec3 ToVector3(Engine::Vec3Int v) { return Vector3Extentions::DeroundIntOf10(v); }
};

}
