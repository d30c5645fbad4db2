/*
 * Checks health conditions and point getters against one actor described in YAML. A probe
 * component binds them to that actor when it is created; the tests then hurt the actor or read the
 * points and compare the answers.
 */
#include "combat/conditions/BlackboardDynamicPointGetter.h"
#include "combat/conditions/HealthConditions.h"
#include "combat/health/Healthy.h"
#include "core/actors/PavroActor.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using Testing::TestApp;

namespace {

/// Holds fields as a node would, bound to the actor on its object.
class HealthProbe final : public Component {
    ENGINE_TYPE(HealthProbe, Component);

public:
    /// One letter for each condition: T or F.
    std::string Results() const {
        std::string results;
        for (const auto& condition : conditions)
            results += condition->Check() ? 'T' : 'F';
        return results;
    }

    std::vector<BlackboardDynamicPointGetter> points;

private:
    // The order matters: the collection gets its actor before anything is bound to it, and a
    // condition gets its dependencies before it is activated.
    void OnCreated() override {
        collection.SetDependencies(GetComponent<PavroActor>());
        for (BlackboardDynamicPointGetter& point : points)
            point.Initialize(&collection);
        for (const auto& condition : conditions) {
            condition->SetDependencies(collection.Actor(), &collection);
            condition->Activate();
        }
    }

    std::vector<std::shared_ptr<BlackboardCondition>> conditions;
    BlackboardCollection collection;
};

ENGINE_DESCRIBE(HealthProbe) {
    ENGINE_FIELD(points);
    ENGINE_FIELD(conditions);
}

// The third condition names no target and has to stay false, even though it asks for a dead one.
// Chest sits 2 above an actor at x = 1, so its world position is (1, 2, 0).
constexpr std::string_view probedActor = R"(
position: [1, 0, 0]
components:
  - !PavroKit::PavroActor {}
  - !PavroKit::Healthies::Healthy { damagePoint: "@Chest" }
  - !HealthProbe
    conditions:
      - !PavroKit::ActorAliveCondition { target: self }
      - !PavroKit::ActorAliveCondition { target: self, targetLivingState: false }
      - !PavroKit::ActorAliveCondition { targetLivingState: false }
      - !PavroKit::ActorHealthThresholdCondition { target: self, normalizedHealthThreshold: 0.5, requiredRelation: GreaterThan }
    points:
      - self
      - { actorGetter: self, getHealthyTargetPoint: true }
      - { sceneObjectGetter: "@Chest" }
      - { vector3Getter: [7, 8, 9] }
      - { pointType: SceneObject }
children: [{ name: Chest, position: [0, 2, 0] }]
)";

}

TEST(HealthConditions, FollowTheActorFromBeforeItsInitializationToItsDeath) {
    TestApp app;
    const auto probe = app.Spawn<HealthProbe>(probedActor);
    const auto healthy = probe->GetComponent<Healthies::Healthy>();

    // Before the first step the actor already counts as alive, but its health doesn't pass the
    // threshold yet.
    EXPECT_EQ(probe->Results(), "TFFF");
    app.Step();
    EXPECT_EQ(probe->Results(), "TFFT");
    healthy->TakeDamage({50, nullptr, false});
    // 50 of 100 is exactly 0.5, and GreaterThan excludes equality.
    EXPECT_EQ(probe->Results(), "TFFF");
    healthy->TakeDamage({50, nullptr, false});
    EXPECT_EQ(probe->Results(), "FTFF");
}

TEST(DynamicPointGetter, ReadsEachKindOfPointAlsoAsACopy) {
    TestApp app;
    // Copied after the probe has bound them, so a copy has to bring its binding along.
    const auto copies = app.Spawn<HealthProbe>(probedActor)->points;

    const Vec3 expected[] = {{1, 0, 0}, {1, 2, 0}, {1, 2, 0}, {7, 8, 9}, {0, 0, 0}};
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(copies[i].Value(), expected[i]) << i;
    // The last point has the SceneObject type but no object, so it yields zero and reports once.
    EXPECT_EQ(app.TakeErrors("is missing"), 1);
    EXPECT_EQ(copies[0].PropertyNameHash(), -1);
}
