/*
 * Sets up a scene with Enemy and Wall layers, the settings and templates that projectiles need,
 * and helpers that place targets and walls. Each dummy subscribes to its own damage event and
 * records the hits, which tests compare after running the app. The records must outlive the app
 * that writes to them, so the order of the members matters.
 */
#pragma once

#include "audio/players/SFXPlayer.h"
#include "combat/health/Healthy.h"
#include "combat/projectiles/Projectile.h"
#include "core/settings/PavroSettings.h"
#include "kit/TestApp.h"

namespace Testing {

/// An actor with health and a collider, and the hits that it has taken.
struct TargetDummy {
    Engine::Ref<PavroKit::Healthies::Healthy> healthy;
    // In the order in which they were taken. They stay readable after the actor is destroyed.
    std::vector<PavroKit::Healthies::HitInfo> hits;

    std::vector<float> Damages() const {
        std::vector<float> damages(hits.size());
        std::ranges::transform(hits, damages.begin(), &PavroKit::Healthies::HitInfo::damage);
        return damages;
    }
};

/// An empty scene with the layers Enemy and Wall, for tests that shoot at real colliders.
class ShootingRange : public testing::Test {
protected:
    using Damages = std::vector<float>;
    using Vec3 = Engine::Vec3;

    /// `fields` are added to those of a straight projectile that hits enemies and walls.
    static std::string Straight(std::string_view fields = {}) {
        // `fields` comes last, and an empty one leaves only a trailing comma, which YAML allows.
        // Tests that wait 0.3 seconds after an impact count on the despawn delay of 0.2 here.
        return fmt::format("!PavroKit::Weaponry::StraightProjectile {{ damageableLayers: Enemy, obstacleLayers: Wall, "
                           "damageableHitBox: [0, 0.2], obstacleHitBox: [0, 0.2], "
                           "despawnAfterReachingTargetDelay: 0.2, {} }}",
                           fields);
    }

    explicit ShootingRange(std::map<std::string, std::string> files = {})
        : app({.files = WithBasics(std::move(files)),
               .hooks = {&PavroKit::PavroSettings::Initialize, &PavroKit::SFXPlayer::Initialize}}) {}

    /// Steps a frame, so that its health is ready.
    TargetDummy& AddDummy(Vec3 position, float health = 1000) {
        TargetDummy& dummy = dummies.emplace_back();
        // Room for 100 hits up front, so that recording one does not allocate while a test counts
        // allocations.
        dummy.hits.reserve(100);
        dummy.healthy = app.Spawn<PavroKit::Healthies::Healthy>(
            fmt::format("{{ layer: Enemy, position: [{}, {}, {}], components: [!PavroKit::PavroActor {{}}, "
                        "!PavroKit::Healthies::Healthy {{ maxHealth: {} }}, !Engine::SphereCollider {{}}] }}",
                        position.x, position.y, position.z, health));
        // Captures the dummy by reference, so its address must not change afterwards.
        dummy.healthy->Events().OnTakenDamage.Add([&dummy](auto&, const auto& hit) { dummy.hits.push_back(hit); });
        app.Step();
        return dummy;
    }

    void AddWall(float z) {
        // The wall is 0.1 thick, so shots from the origin meet it 0.05 before `z`.
        app.Spawn(fmt::format(
            "{{ layer: Wall, position: [0, 0, {}], components: [!Engine::BoxCollider {{ size: [50, 50, 0.1] }}] }}",
            z));
    }

    // A deque leaves existing elements in place when it grows, so references held by tests and
    // event handlers stay valid; a vector could move them. Declared before `app`, it is destroyed
    // after it.
    std::deque<TargetDummy> dummies;
    TestApp app;

private:
    // Static, because it runs while `app` is still being constructed. The basics overwrite files
    // that a caller passes under the same paths.
    static std::map<std::string, std::string> WithBasics(std::map<std::string, std::string> files) {
        files["project.yaml"] = "layers: [Default, Enemy, Wall]";
        files["Pavro Settings/SFX Player.asset.yaml"] = "!PavroKit::SFXPlayerSettings {}";
        files["Spark.template.yaml"] = "components: [!Engine::ParticleEffect {}]";
        files["Scorch.template.yaml"] = "components: [!Engine::ParticleEffect {}]";
        files["Bullet.template.yaml"] = fmt::format("components: [{}]", Straight("impactVFX: Spark"));
        files["Missile.template.yaml"] =
            "components: [!PavroKit::Weaponry::DirectedProjectile { despawnAfterReachingTargetDelay: 0.2 }]";
        // The motions take 0.1 seconds each way, so an indicator is still in the scene for a
        // moment after it is told to hide.
        files["Circle.template.yaml"] = R"(
components:
  - !PavroKit::CircleAttackIndicator { motionController: "@", circleGraphicTransform: "@Disc", chargeCircleTransform: "@Fill" }
  - !PavroKit::MotionFactory::InOutMotionController
    inMotions: [!PavroKit::MotionFactory::VisibilityScaleMotion { references: "@", hiddenState: 0, duration: 0.1 }]
    outMotions: [!PavroKit::MotionFactory::VisibilityScaleMotion { references: "@", hiddenState: 0, duration: 0.1 }]
children: [{ name: Disc, children: [{ name: Fill }] }])";
        return files;
    }
};

}
