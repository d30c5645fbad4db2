/*
 * Offers a node for each value type that a blackboard setter state can write, all in one group.
 * The bodies list no fields, because the `SetterState` template describes the setter, the value
 * and `completeOnPlay` for all of them. A new value type therefore needs only a class in the
 * header and an entry here.
 */
#include "ai/states/SetterStates.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(BlackbloardActorSetterState) {
    OfferNode(type, "Blackboard Property Setters/Actor Setter", "Blackboard Actor Setter", "Actor Setter");
}

ENGINE_DESCRIBE(BlackbloardBoolSetterState) {
    OfferNode(type, "Blackboard Property Setters/Bool Setter", "Blackboard Bool Setter", "Bool Setter");
}

ENGINE_DESCRIBE(BlackbloardFloatSetterState) {
    OfferNode(type, "Blackboard Property Setters/Float Setter", "Blackboard Float Setter", "Float Setter");
}

ENGINE_DESCRIBE(BlackbloardSceneObjectSetterState) {
    OfferNode(type, "Blackboard Property Setters/SceneObject Setter", "Blackboard SceneObject Setter",
              "SceneObject Setter");
}

ENGINE_DESCRIBE(BlackbloardIntSetterState) {
    OfferNode(type, "Blackboard Property Setters/Int Setter", "Blackboard Int Setter", "Int Setter");
}

ENGINE_DESCRIBE(BlackbloardObjectSetterState) {
    OfferNode(type, "Blackboard Property Setters/Object Setter", "Blackboard Object Setter", "Object Setter");
}

// The node path speaks of a ScriptableObject, while the class itself is built on the data asset
// setter and getter.
ENGINE_DESCRIBE(BlackbloardScriptableObjectSetterState) {
    OfferNode(type, "Blackboard Property Setters/ScriptableObject Setter", "Blackboard ScriptableObject Setter",
              "SO Setter");
}

ENGINE_DESCRIBE(BlackbloardStringSetterState) {
    OfferNode(type, "Blackboard Property Setters/String Setter", "Blackboard String Setter", "String Setter");
}

ENGINE_DESCRIBE(BlackbloardVector3SetterState) {
    OfferNode(type, "Blackboard Property Setters/Vector3 Setter", "Blackboard Vector3 Setter", "Vector3 Setter");
}

}
