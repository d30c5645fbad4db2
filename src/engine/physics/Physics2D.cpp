/*
 * Finds the frontmost box at a world point by testing the enabled 2D colliders one by one, from a
 * shared list that each joins when enabled and leaves when disabled.
 */
#include "engine/physics/Physics2D.h"

#include "engine/loop/Global.h"

namespace Engine {

namespace {

struct Colliders2D {
    std::vector<BoxCollider2D*> enabled;
};

}

ENGINE_DESCRIBE(BoxCollider2D) {
    ENGINE_FIELD(size);
    ENGINE_FIELD(offset);
}

bool BoxCollider2D::Contains(Vec2 point) const {
    // An object scaled flat gives NaN here, which contains nothing.
    const Mat4& world = Owner()->WorldMatrix();
    // With size 1, no offset and a scale of 2, points up to 1 from the object count, edge
    // included.
    const Vec2 local = glm::inverse(glm::mat2(world)) * (point - Vec2(world[3])) - offset;
    return glm::all(glm::lessThanEqual(glm::abs(local), glm::abs(size) / 2.f));
}

void BoxCollider2D::OnEnabled() {
    Global<Colliders2D>().enabled.push_back(this);
}

void BoxCollider2D::OnDisabled() {
    std::erase(Global<Colliders2D>().enabled, this);
}

Ref<BoxCollider2D> Physics2D::OverlapPoint(Vec2 point, LayerMask layers) {
    BoxCollider2D* front = nullptr;
    // At equal z, the one enabled earlier stays in front.
    for (BoxCollider2D* collider : Global<Colliders2D>().enabled)
        if (layers.Contains(collider->Owner()->Layer()) && collider->Contains(point) &&
            (!front || collider->Owner()->Position().z < front->Owner()->Position().z))
            front = collider;
    return front;
}

}
