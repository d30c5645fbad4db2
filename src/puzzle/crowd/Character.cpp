/*
 * Describes the agent's three references to the engine; step and flight stay out.
 */
#include "puzzle/crowd/Character.h"

#include "engine/animation/Animator.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(Character) {
    ENGINE_FIELD(colorID);
    ENGINE_FIELD(characterTransform);
    ENGINE_FIELD(characterAnimator);
}

}
