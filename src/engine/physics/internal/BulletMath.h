/*
 * Converts vectors and placements between the engine's types and Bullet's, whose quaternion takes
 * x, y, z and then w.
 */
#pragma once

#include "engine/math/Vectors.h"

#include <LinearMath/btTransform.h>

namespace Engine::Detail {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position));
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}
