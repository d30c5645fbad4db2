// What the tasks of abilities and those of brains both do to actors. Each accepts none, and then does nothing.
#pragma once

#include "core/Core.h"

namespace Engine {
class Animator;
}

namespace PavroKit {

class PavroActor;

namespace Healthies {
class Healthy;
}

namespace TaskEffects {

/// None for an actor without health.
Ref<Healthies::Healthy> HealthOf(const Ref<PavroActor>& actor);

/// A plain hit: not ranged, not critical, and with no point of impact.
void Damage(const Ref<Healthies::Healthy>& target, float damage, const Ref<PavroActor>& hitter);

/// The animation controller of the actor's `CharacterAnimator`, or none.
Ref<Engine::Animator> AnimatorOf(const Ref<PavroActor>& actor);

}

}
