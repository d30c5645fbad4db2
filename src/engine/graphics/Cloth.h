#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class CapsuleCollider;

/// Marks a skinned mesh as cloth, and keeps the colliders that it drapes over. It is not simulated.
class Cloth final : public Component {
    ENGINE_TYPE(Cloth, Component);

public:
    const std::vector<Ref<CapsuleCollider>>& CapsuleColliders() const { return capsuleColliders; }
    void SetCapsuleColliders(std::vector<Ref<CapsuleCollider>> colliders) { capsuleColliders = std::move(colliders); }

private:
    std::vector<Ref<CapsuleCollider>> capsuleColliders;
};

}
