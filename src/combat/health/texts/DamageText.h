#pragma once

#include "audio/players/SFXClip.h"
#include "core/pools/DynamicPool.h"
#include "engine/math/Curve.h"

namespace Engine {
class Label;
}

namespace PavroKit {

/// A floating number. Each time it is activated it rises, scales along a curve and returns to its pool.
class DamageText final : public Component {
    ENGINE_TYPE(DamageText, Component);

public:
    void SetText(std::string_view damageText, Ref<DynamicPool<DamageText>> homePool);

private:
    void OnEnabled() override;
    Routine Rise();

    Ref<Engine::Label> textMesh;
    float riseDuration = 1;
    float rise = 3;
    /// The scale, over the share of the rise.
    Engine::Curve scaleCurve;
    SFXClips SFX;

    Ref<DynamicPool<DamageText>> pool;
};

}
