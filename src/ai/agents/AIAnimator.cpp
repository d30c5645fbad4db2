/*
 * Links the animation side to the agent by checked casts: the animator looks up its actor as an
 * agent, and a module remembers its host as an agent's animator.
 */
#include "ai/agents/AIAnimator.h"

#include "ai/agents/AIAgent.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(AIAnimator) {}

Ref<AIAgent> AIAnimator::Agent() const {
    return Actor().As<AIAgent>();
}

ENGINE_DESCRIBE(AIAnimatorModule) {}

void AIAnimatorModule::Initialize(Ref<CharacterControls::CharacterAnimator> host) {
    // The cast comes first because the next line moves the host away.
    aiAnimator = host.As<AIAnimator>();
    Base::Initialize(std::move(host));
}

}
