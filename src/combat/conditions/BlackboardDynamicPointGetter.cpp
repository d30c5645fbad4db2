/*
 * Resolves a world position from the source that pointType selects. Initialization binds only the
 * getter of that type and remembers the collection's actor, which serves both as the agent's own
 * point and as the object that errors are logged against. The type therefore has to be settled
 * before Initialize; a getter selected later has not been bound by it.
 */
#include "combat/conditions/BlackboardDynamicPointGetter.h"

#include "combat/health/Healthy.h"
#include "core/actors/PavroActor.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit {

namespace {

Vec3 PositionOf(const Ref<SceneObject>& object, const Ref<PavroActor>& reader) {
    if (object)
        return object->Position();
    PavroDebugger::Log("Blackboard Property Getter", "The point's actor or scene object is missing.", LogType::Error,
                       reader.Get());
    return Math::Zero;
}

}

ENGINE_DESCRIBE(BlackboardDynamicPointGetter) {
    ENGINE_FIELD(pointType);
    ENGINE_FIELD(actorGetter);
    ENGINE_FIELD(sceneObjectGetter);
    ENGINE_FIELD(vector3Getter);
    ENGINE_FIELD(getHealthyTargetPoint);
    type.ShortForm([](ThisType& self, const Engine::ContentNode& node, Engine::ContentReader&) {
        return self.ReadShortForm(node);
    });
}

void BlackboardDynamicPointGetter::Initialize(const BlackboardCollection* collection) {
    actor = collection ? collection->Actor() : nullptr;
    if (BlackboardPropertyReference* getter = Selected())
        getter->Initialize(collection);
}

void BlackboardDynamicPointGetter::SetSecondaryBlackboard(SecondaryBlackboard* blackboard) {
    if (BlackboardPropertyReference* getter = Selected())
        getter->SetSecondaryBlackboard(blackboard);
}

Vec3 BlackboardDynamicPointGetter::Value() const {
    switch (pointType) {
    case PointType::Actor: return PositionOf(PointOf(actorGetter.Value()), actor);
    case PointType::ThisAgent: return PositionOf(PointOf(actor), actor);
    case PointType::SceneObject: return PositionOf(sceneObjectGetter.Value(), actor);
    case PointType::Vector3: return vector3Getter.Value();
    }
    return Math::Zero;
}

int BlackboardDynamicPointGetter::PropertyNameHash() const {
    // Selected returns a mutable getter, hence the cast; the hash is read through a const pointer,
    // so nothing changes here.
    const BlackboardPropertyReference* getter = const_cast<BlackboardDynamicPointGetter*>(this)->Selected();
    return getter ? getter->PropertyNameHash() : -1;
}

BlackboardPropertyReference* BlackboardDynamicPointGetter::Selected() {
    switch (pointType) {
    case PointType::Actor: return &actorGetter;
    case PointType::SceneObject: return &sceneObjectGetter;
    case PointType::Vector3: return &vector3Getter;
    // ThisAgent reads the remembered actor and no blackboard property, so there is no getter to
    // bind or to hash.
    default: return nullptr;
    }
}

Ref<SceneObject> BlackboardDynamicPointGetter::PointOf(const Ref<PavroActor>& target) const {
    if (!target)
        return nullptr;
    const auto healthy = getHealthyTargetPoint ? target->GetCachedComponent<Healthies::Healthy>() : nullptr;
    // An actor without health falls back to its own object, even when the target point was asked
    // for.
    return healthy ? healthy->TargetPoint() : target->Owner();
}

// True means the node has been read in full, as with the plain text `self`. False lets the usual
// reading of the fields go on, which is why a mapping returns it even after a type was chosen. If
// several getters are named, the first one tested wins: `actorGetter` beside `vector3Getter`
// selects Actor.
bool BlackboardDynamicPointGetter::ReadShortForm(const Engine::ContentNode& node) {
    if (!node.IsMapping()) {
        if (node.Text() != "self")
            return false;
        pointType = PointType::ThisAgent;
        return true;
    }

    // The fields are read as usual afterwards, so a written `pointType` has the last word.
    if (node.Find("actorGetter"))
        pointType = PointType::Actor;
    else if (node.Find("sceneObjectGetter"))
        pointType = PointType::SceneObject;
    else if (node.Find("vector3Getter"))
        pointType = PointType::Vector3;
    return false;
}

}
