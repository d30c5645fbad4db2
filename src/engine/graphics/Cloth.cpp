/*
 * Lists the capsule colliders as the one described field of `Cloth`.
 */
#include "engine/graphics/Cloth.h"

#include "engine/physics/Collider.h"

namespace Engine {

ENGINE_DESCRIBE(Cloth) {
    ENGINE_FIELD(capsuleColliders);
}

}
