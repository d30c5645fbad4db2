/*
 * Builds a small running game for a test out of YAML text: a project, a navigable ground, a player
 * and enemies. A test class passes its own asset files to the constructor, which adds the common
 * ones, starts `app` with them and spawns the level. Tests then spawn enemies through helpers that
 * wrap one another, from `SpawnTree` through `SpawnLayers` down to `SpawnWith`. They advance time
 * through `app` and read the outcome from blackboards, health, positions and logged lines.
 */
#pragma once

#include "ai/agents/Enemy.h"
#include "combat/health/Healthy.h"
#include "engine/math/Hash.h"
#include "kit/TestApp.h"

namespace Testing {

using namespace PavroKit;
using namespace PavroKit::AI3;
using Healthies::Healthy;

/// Lets a fixture write `!ai!Kind` and `!hp!Kind`.
inline std::string Tagged(std::string_view yaml) {
    // YAML wants its directives before the `---` marker. The text goes in as an argument, so fmt
    // does not parse its braces.
    return fmt::format("%TAG !ai! !PavroKit::AI3::\n%TAG !hp! !PavroKit::Healthies::\n--- {}", yaml);
}

/// A level ground of 60 by 60, with a player at the origin whom all enemies know as "Target Actor".
class Arena : public testing::Test {
protected:
    using Files = std::map<std::string, std::string>;

    explicit Arena(Files files = {}) : app({.files = WithCommonFiles(std::move(files))}) {
        // The box is 1 high and centred at -0.5, so its top is at y = 0, the height at which
        // player and enemies are placed.
        app.Spawn("{ layer: Ground, position: [0, -0.5, 0], scale: [60, 1, 60], "
                  "components: [!Engine::BoxCollider {}, !Engine::NavSurface {}] }");
        player = app.Spawn<Healthy>(R"(
layer: Player
components:
  - !PavroKit::PlayableActor {}
  - !Engine::CapsuleCollider { center: [0, 1, 0] }
  - !PavroKit::Healthies::Healthy { maxHealth: 1000 })");
        app.Spawn("components: [!PavroKit::EnemiesGlobalBlackboard { blackboardReference: Shared }]");
        app.Step();
    }

    /// `fields` are those of its `Enemy`.
    Ref<Enemy> SpawnWith(std::string_view fields, Vec3 at = {0, 0, 10}, std::string_view otherComponents = {}) {
        // The fields are set on top of what `Enemy.template.yaml` gives. With no other components
        // the list ends in a comma, which a YAML flow list allows.
        return app.Spawn<Enemy>(
            Tagged(fmt::format("{{ from: Enemy, position: [{}, {}, {}], components: [!ai!Enemy {{ {} }}, {}] }}", at.x,
                               at.y, at.z, fields, otherComponents)));
    }
    Ref<Enemy> Spawn(std::string_view brain, Vec3 at = {0, 0, 10}) {
        return SpawnWith(fmt::format("brain: {}", brain), at);
    }

    /// An enemy with these layers, and one property of each kind to work with.
    Ref<Enemy> SpawnLayers(std::string_view layers, std::string_view otherComponents = {}) {
        // `layers` holds one bracketed list of states per layer, separated by commas. Braces are
        // doubled here because this text is itself a format string, unlike the arguments.
        return SpawnWith(fmt::format("brain: {{ layers: [{}], blackboard: {{ intProperties: {{ Count: 0 }}, "
                                     "floatProperties: {{ Number: 1 }}, boolProperties: {{ Flag: false }}, "
                                     "vector3Properties: {{ Point: 0 }}, objectProperties: {{ Thing: ~ }} }} }}",
                                     layers),
                         {0, 0, 10}, otherComponents);
    }
    /// An enemy that runs `tree` once, and then logs "Tree over".
    Ref<Enemy> SpawnTree(std::string_view tree, std::string_view otherComponents = {}) {
        // The quotes around `#Over` are needed, as a bare `#` would start a YAML comment.
        return SpawnLayers(
            fmt::format("[!ai!BehaviourTreeState {{ internalBehaviourTree: {}, transitions: ['#Over'] }}, "
                        "!ai!DebugState {{ name: Over, debugMessage: Tree over }}]",
                        tree),
            otherComponents);
    }
    [[nodiscard]] bool RunUntilTreeIsOver() {
        // `before` is counted when the lambda is made, so lines of earlier trees don't end the
        // wait. Call this while the tree still runs: a line that is already logged is not seen as
        // new.
        return app.RunUntil(
            [this, before = app.CountLines("Tree over")] { return app.CountLines("Tree over") > before; });
    }

    void AddWall(float z) {
        // The wall reaches from -4 to 4 in x and half a unit to each side of `z`.
        app.Spawn(fmt::format("{{ layer: Obstacle, position: [0, 1, {}], scale: [8, 2, 1], "
                              "components: [!Engine::BoxCollider {{}}, !Engine::NavObstacle {{}}] }}",
                              z));
    }

    template <class T>
    static T& Property(const Ref<Enemy>& enemy, std::string_view name) {
        // The result refers to the enemy's own value, so a test can also write through it. The
        // lookup is not checked: the brain must have a property of this name and type.
        return enemy->BlackboardCollection().InternalBlackboard()->TryGetProperty<T>(Engine::StringHash(name))->value;
    }
    static void Hit(const Ref<Enemy>& enemy, float damage) {
        enemy->GetComponent<Healthy>()->TakeDamage({damage, nullptr, false});
    }
    static float DistanceFrom(const Ref<Enemy>& enemy, Vec3 point) {
        return Math::Distance(enemy->Owner()->Position(), point);
    }
    float DamageToPlayer() const { return player->CurrentMaxHealth() - player->CurrentHealth(); }

    // Declared before `player`, so it is built before and destroyed after it.
    TestApp app;
    Ref<Healthy> player;

private:
    static Files WithCommonFiles(Files files) {
        // Static because it runs before `app` exists. A common file replaces a passed one of the
        // same name.
        files["Shared.asset.yaml"] =
            "!PavroKit::ExternalBlackboard { blackboard: { actorProperties: { Target Actor: ~ } } }";
        files["Enemy.template.yaml"] = R"(
layer: Enemy
components:
  - !ai!Enemy { externalBlackboards: [Shared] }
  - !ai!Motor::AINavMotor {}
  - !Engine::NavAgent { acceleration: 30 }
  - !Engine::CapsuleCollider { center: [0, 1, 0] }
  - !hp!Healthy
    modules: [!hp!StopAIAgentOnHitModule {}, !hp!StopAIAgentOnDeathModule {}, !hp!DisableAgentOnDeathModule {}])";
        files["Indicators.template.yaml"] =
            "components: [!PavroKit::AttackIndicatorsHandler { attackIndicatorTemplates: [Circle, Lane, Beam] }]";
        files["Circle.template.yaml"] = R"(
components: [!PavroKit::CircleAttackIndicator { circleGraphicTransform: "@Disc", chargeCircleTransform: "@Fill" }]
children: [{ name: Disc }, { name: Fill }])";
        files["Lane.template.yaml"] = R"(
components: [!PavroKit::RectAttackIndicator { baseTransform: "@Quad", chargeTransform: "@Fill" }]
children: [{ name: Quad }, { name: Fill }])";
        files["Beam.template.yaml"] = R"(
components: [!PavroKit::LineAttackIndicator { lineRenderer: "@Line", chargeLineRenderer: "@Fill" }]
children: [{ name: Line, components: [!Engine::LineRenderer {}] }, { name: Fill, components: [!Engine::LineRenderer {}] }])";
        for (auto& [name, yaml] : files) {
            // The text will follow `--- ` on the same line, where a block mapping may not begin.
            // Flow mappings and tags may.
            if (yaml.starts_with("components"))
                yaml.insert(0, "\n");
            yaml = Tagged(yaml);
        }
        // Added after the loop, so it gets no tag header. The order gives the layer numbers:
        // Obstacle is 2, which the motor tests use in a mask.
        files["project.yaml"] = "layers: [Default, Ground, Obstacle, Player, Enemy]";
        return files;
    }
};

}
