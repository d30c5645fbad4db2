#pragma once

#include "combat/indicators/AttackIndicator.h"
#include "core/pools/DynamicPool.h"
#include "core/utilities/StaticInstance.h"

namespace PavroKit {

/// The scene's stock of attack indicators, with one pool for each indicator class. `Instance` is the handler that was
/// created last; none in a scene without one.
class AttackIndicatorsHandler final : public Component, public StaticInstance<AttackIndicatorsHandler> {
    ENGINE_TYPE(AttackIndicatorsHandler, Component);

public:
    /// An indicator that is laid out by `data` and showing; none when there is no template of that class.
    template <std::derived_from<AttackIndicator> T>
    Ref<T> RequestAttackIndicator(const AttackIndicatorData& data) {
        return static_cast<T*>(Request(Engine::TypeOf<T>(), data));
    }
    /// It goes back to its pool once it has hidden. Does nothing for one that is not handed out.
    void ReleaseAttackIndicator(const Ref<AttackIndicator>& indicator);
    void ReleaseAllIndicators();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    using Pool = DynamicPool<AttackIndicator>;

    Pool* FindPool(const Engine::Type& type);
    AttackIndicator* Request(const Engine::Type& type, const AttackIndicatorData& data);
    void TakeBack(const Ref<AttackIndicator>& indicator);

    std::vector<Ref<AttackIndicator>> attackIndicatorTemplates;

    std::vector<std::pair<const Engine::Type*, std::unique_ptr<Pool>>> poolByType;
};

}
