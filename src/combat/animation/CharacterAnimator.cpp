/*
 * Gives one animator and one actor to a set of modules, and scales that animator's playback speed
 * by named influences. On creation the host settles its actor and animator first, then initializes
 * the modules, which copy both references before running their own set-up.
 */
#include "combat/animation/CharacterAnimator.h"

#include "core/logging/PavroDebugger.h"
#include "core/utilities/Annotations.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(CharacterAnimatorModule) {}

void CharacterAnimatorModule::Initialize(Ref<CharacterAnimator> host) {
    characterAnimator = std::move(host);
    animator = characterAnimator->Animator();
    actor = characterAnimator->Actor();
    OnInitialize();
}

ENGINE_DESCRIBE(CharacterAnimator) {
    ENGINE_FIELD(animator);
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Module", "Modules"}, "modules");
}

void CharacterAnimator::SetAnimatorSpeed(std::string_view influencer, float speed) {
    animatorSpeedInfluenceReceiver.AddInfluence(influencer, speed);
}

void CharacterAnimator::ResetAnimatorSpeed(std::string_view influencer) {
    animatorSpeedInfluenceReceiver.RemoveInfluence(influencer);
}

void CharacterAnimator::OnCreated() {
    Base::OnCreated();
    actor = GetComponent<PavroActor>();

    if (!animator)
        animator = Owner()->GetComponentInChildren<Engine::Animator>(Engine::Inactive::Include);
    if (!animator) {
        PavroDebugger::Log("Character Animator", "It has no animator.", LogType::Error, this);
        // One without a controller takes every call and shows nothing.
        animator = Owner()->AddComponent<Engine::Animator>();
    }

    // Comes last, since each module copies the animator and the actor here and may call the
    // animator later without checking it for null.
    ForEachModule([this](CharacterAnimatorModule& module) { module.Initialize(this); });
}

}
