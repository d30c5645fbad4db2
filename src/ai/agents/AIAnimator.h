#pragma once

#include "combat/animation/CharacterAnimator.h"

namespace PavroKit::AI3 {

class AIAgent;

/// The animator of an agent.
class AIAnimator final : public CharacterControls::CharacterAnimator {
    ENGINE_TYPE(AIAnimator, CharacterControls::CharacterAnimator);

public:
    /// None when its actor is no agent.
    Ref<AIAgent> Agent() const;
};

/// The base of the animator modules that need their agent.
class AIAnimatorModule : public CharacterControls::CharacterAnimatorModule {
    ENGINE_TYPE(AIAnimatorModule, CharacterControls::CharacterAnimatorModule);

public:
    void Initialize(Ref<CharacterControls::CharacterAnimator> host) override;

protected:
    AIAnimatorModule() = default;

    /// None when its host is another kind of animator.
    Ref<AIAnimator> aiAnimator;
};

using AIAnimatorModulesContainer = ModulesContainer<AIAnimatorModule>;

}
