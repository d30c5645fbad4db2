#pragma once

#include "core/graph/references/BlackboardGetters.h"

namespace PavroKit {

/// Reads a world position from an actor, a scene object or a vector. A plain copy keeps its binding and its actor.
///
/// Content writes `self`, or the fields; naming exactly one of the three getters also selects it.
class BlackboardDynamicPointGetter {
    ENGINE_RECORD(BlackboardDynamicPointGetter);

public:
    enum class PointType { Actor = 0, ThisAgent = 1, SceneObject = 2, Vector3 = 3 };

    void Initialize(const BlackboardCollection* collection);
    void SetSecondaryBlackboard(SecondaryBlackboard* blackboard);

    /// The origin, with an error, when the actor or the object is missing.
    Vec3 Value() const;
    /// -1 when it reads no property.
    int PropertyNameHash() const;

    PointType MyPointType() const { return pointType; }
    BlackboardActorGetter& ActorGetter() { return actorGetter; }
    BlackboardSceneObjectGetter& SceneObjectGetter() { return sceneObjectGetter; }
    BlackboardVector3Getter& Vector3Getter() { return vector3Getter; }

private:
    BlackboardPropertyReference* Selected();
    Ref<SceneObject> PointOf(const Ref<PavroActor>& target) const;
    bool ReadShortForm(const Engine::ContentNode& node);

    PointType pointType = PointType::Actor;
    BlackboardActorGetter actorGetter;
    BlackboardSceneObjectGetter sceneObjectGetter;
    BlackboardVector3Getter vector3Getter;
    /// Where attackers aim at the actor, rather than where it stands.
    bool getHealthyTargetPoint = false;

    Ref<PavroActor> actor;
};

}
