/*
 * Runs particle effects, lines and trails for a set time and judges them by what they draw.
 * DrawnBounds collects the world's draw list and boxes its vertices, so position, size and absence
 * can be checked without a renderer.
 */
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/Ribbons.h"
#include "engine/math/Geometry.h"
#include "engine/math/Random.h"
#include "kit/TestApp.h"

namespace {

using namespace Engine;
using Testing::TestApp;

/// The box around all that is drawn; none when nothing is.
std::optional<Bounds> DrawnBounds() {
    DrawList list;
    Drawable::CollectWorld(list, {});
    std::optional<Bounds> bounds;
    for (const DrawVertex& vertex : list.Vertices()) {
        // Starting from the first vertex keeps the origin out of the box unless something is drawn
        // there.
        if (!bounds)
            bounds = Bounds{vertex.position, {}};
        bounds->Encapsulate(vertex.position);
    }
    return bounds;
}

TEST(ParticleEffect, BurstsWhereItIsPutAndLeavesTheGamesChanceAlone) {
    TestApp app;
    Random::Seed(7);
    // Taken first and compared after the burst from the same seed: if the effect drew from the
    // game's random numbers, the later value would differ.
    const float expected = Random::Value();
    Random::Seed(7);

    const auto effect = app.Spawn<ParticleEffect>("components: [!Engine::ParticleEffect {burst: 9, maxParticles: 5}]");
    effect->Owner()->SetPosition({10, 0, 0});
    app.Step();
    // The burst of 9 is cut to the limit of 5.
    EXPECT_EQ(effect->ParticleCount(), 5);
    EXPECT_NEAR(DrawnBounds().value().center.x, 10, 0.01f);
    EXPECT_EQ(Random::Value(), expected);

    app.RunFor(1.1f);
    EXPECT_FALSE(effect->IsPlaying() || DrawnBounds());
    effect->Play();
    app.Step();
    EXPECT_EQ(effect->ParticleCount(), 5);
    effect->Owner()->SetActive(false);
    // On an inactive object Play has no effect.
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying() || DrawnBounds());
}

TEST(ParticleEffect, PlaysAndStopsWithItsChildrenWhoseParticlesFinish) {
    TestApp app;
    const auto parent = app.Spawn<ParticleEffect>(R"(
        components: [!Engine::ParticleEffect {playOnEnable: false}]
        children: [components: [!Engine::ParticleEffect {playOnEnable: false, loop: true, rate: 10, lifetime: 2}]])");
    const auto child = parent->Owner()->Child(0)->GetComponent<ParticleEffect>();
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    app.RunFor(1.55f);
    parent->Stop();
    app.RunFor(0.3f);
    // At a rate of 10, 1.55 seconds give 15 particles. Stopping adds no more, and 0.3 seconds
    // later none has reached its lifetime of 2; after another 2 seconds all are gone and the child
    // has ended.
    EXPECT_EQ(child->ParticleCount(), 15);
    app.RunFor(2);
    EXPECT_FALSE(child->IsPlaying());
}

TEST(Ribbon, AFlatLineCoversItsLengthAndWidth) {
    TestApp app;
    const auto line = app.Spawn<LineRenderer>("components: [!Engine::LineRenderer {flat: true}]");
    line->SetPoint(1, {0, 0, 6});
    // This index lies past the line's points and is ignored, so the box reaches z 6 and not 9. An
    // end width of 2 spreads x from -1 to 1.
    line->SetPoint(2, {9, 9, 9});
    line->SetEndWidth(2);
    EXPECT_EQ(DrawnBounds(), (Bounds{{0, 0, 3}, {2, 0, 6}}));
}

TEST(Ribbon, ATrailIsAsLongAsItsRecentWayUntilItIsCleared) {
    TestApp app;
    const auto trail = app.Spawn<TrailRenderer>("components: [!Engine::TrailRenderer {seconds: 0.55}]");
    for (int x = 0; x < 20; ++x) {
        trail->Owner()->SetPosition(Vec3(x, 0, 0));
        app.Step(1, 0.1f);
    }
    // Points younger than 0.55 seconds are those of the last six steps, x 14 to 19, which is 5
    // long. The limit falls between two steps, so rounding cannot tip a point in or out.
    EXPECT_NEAR(DrawnBounds().value().size.x, 5, 0.01f);
    trail->Clear();
    EXPECT_FALSE(DrawnBounds());
}

}
