/*
 * Builds the rigid body's velocity on each physics step from the base, input and external motion
 * vectors. The body's own vertical speed is read back into the base vector first, so falling
 * carries on from step to step.
 */
#include "combat/motor/RigidbodyMotor.h"

#include "core/logging/PavroDebugger.h"
#include "engine/physics/RigidBody.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(RigidbodyMotor) {
    ENGINE_FIELD(forwardTransform);
    ENGINE_METHOD(ClearMotion);
}

void RigidbodyMotor::ClearMotion() {
    InputMotionVector = Math::Zero;
    ExternalMotionVector = Math::Zero;
    if (myRB)
        myRB->SetVelocity({0, myRB->Velocity().y, 0});
}

void RigidbodyMotor::OnCreated() {
    myRB = GetComponent<Engine::RigidBody>();
    if (!myRB)
        PavroDebugger::Log("Rigidbody Motor", "There is no rigid body on its object.", LogType::Error, this);
    Base::OnCreated();
}

void RigidbodyMotor::PhysicsUpdate() {
    if (!myRB)
        return;

    BaseMotionVector.y = myRB->Velocity().y;
    // Cleared before the base step and not after it, so that what is set during that step still
    // counts in the sum.
    ExternalMotionVector = Math::Zero;
    Base::PhysicsUpdate();
    myRB->SetVelocity(BaseMotionVector + InputMotionVector * DefaultSpeed() + ExternalMotionVector);
}

}
