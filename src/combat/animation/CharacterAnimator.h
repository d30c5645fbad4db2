#pragma once

#include "core/actors/PavroActor.h"
#include "engine/animation/Animator.h"

namespace PavroKit::CharacterControls {

class CharacterAnimator;

/// The base of the modules that turn a character's state into animation parameters.
class CharacterAnimatorModule : public InternalModule {
    ENGINE_TYPE(CharacterAnimatorModule, InternalModule);

public:
    virtual void Initialize(Ref<CharacterAnimator> host);

protected:
    /// From the actor's cache; none without an actor.
    template <class T>
    Ref<T> FindOnActor() const {
        return actor ? actor->GetCachedComponent<T>() : nullptr;
    }

    Ref<CharacterAnimator> characterAnimator;
    Ref<Engine::Animator> animator;
    Ref<PavroActor> actor;
};

using CharacterAnimatorModulesContainer = ModulesContainer<CharacterAnimatorModule>;

/// Hosts a character's animator modules, and plays its animation at the speed of the slowest influencer.
class CharacterAnimator : public InternallyModularComponent<CharacterAnimatorModule> {
    ENGINE_TYPE(CharacterAnimator, InternallyModularComponent<CharacterAnimatorModule>);

public:
    const Ref<Engine::Animator>& Animator() const { return animator; }
    const Ref<PavroActor>& Actor() const { return actor; }

    void SetAnimatorSpeed(std::string_view influencer, float speed);
    void ResetAnimatorSpeed(std::string_view influencer);

protected:
    void OnCreated() override;

private:
    void ApplySpeed(float speed) { animator->SetSpeed(speed); }
    void RestoreSpeed() { ApplySpeed(1); }

    /// When it is left out, the one on or below its object.
    Ref<Engine::Animator> animator;

    Ref<PavroActor> actor;
    InfluenceReceiver<float> animatorSpeedInfluenceReceiver{
        std::less(), {this, &CharacterAnimator::ApplySpeed}, nullptr, {this, &CharacterAnimator::RestoreSpeed}};
};

}
