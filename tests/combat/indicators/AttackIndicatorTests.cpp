/*
 * Requests circle, lane and line indicators from an AttackIndicatorsHandler and checks their
 * shape, their charge and their return to the handler. The fixture adds lane and line templates to
 * the shooting range. A request picks the template by the indicator's type and shapes it from the
 * data passed in. A released indicator first has to hide before a later request can get it again.
 */
#include "combat/indicators/AttackIndicatorShapes.h"
#include "combat/indicators/AttackIndicatorsHandler.h"
#include "combat/projectiles/ShootingRange.h"
#include "engine/effects/Ribbons.h"

namespace {

using namespace PavroKit;

class AttackIndicators : public Testing::ShootingRange {
protected:
    AttackIndicators()
        : ShootingRange({{"Lane.template.yaml", R"(
components: [!PavroKit::RectAttackIndicator { baseTransform: "@Base", chargeTransform: "@Fill" }]
children: [{ name: Base, children: [{ name: Fill }] }])"},
                         {"Beam.template.yaml", R"(
components: [!PavroKit::LineAttackIndicator { lineRenderer: "@", chargeLineRenderer: "@Fill" }, !Engine::LineRenderer {}]
children: [{ name: Fill, components: [!Engine::LineRenderer {}] }])"}}) {
        circleData.SetData({1, 0, 2}, 3);
    }

    Ref<AttackIndicatorsHandler> MakeHandler(std::string_view templates = "Circle, Lane, Beam") {
        return app.Spawn<AttackIndicatorsHandler>(fmt::format(
            "components: [!PavroKit::AttackIndicatorsHandler {{ attackIndicatorTemplates: [{}] }}]", templates));
    }

    static Vec3 ScaleOf(const Ref<Component>& indicator, std::string_view part) {
        return indicator->Owner()->FindDescendant(part)->LocalScale();
    }

    CircleAttackIndicatorData circleData;
};

TEST_F(AttackIndicators, OneIsReusedOnlyOnceItHasHidden) {
    const auto handler = MakeHandler();
    const auto first = handler->RequestAttackIndicator<CircleAttackIndicator>(circleData);
    // The radius of 3 from circleData becomes the scale on the ground, while the height stays 1.
    EXPECT_EQ(ScaleOf(first, "Disc"), Vec3(3, 1, 3));
    first->StartCharging(1);
    app.Step(30);

    handler->ReleaseAttackIndicator(first);
    // Releasing one that is still hiding must change nothing. The next request has to get another
    // indicator, as the first is still on screen.
    handler->ReleaseAttackIndicator(first);
    EXPECT_NE(handler->RequestAttackIndicator<CircleAttackIndicator>(circleData), first);
    app.RunFor(0.3f);
    EXPECT_FALSE(first->Owner()->IsActiveSelf());
    // 30 steps are half a second of the one-second charge. A charge that ran on during the 0.3
    // seconds of hiding would be near 0.8.
    EXPECT_NEAR(ScaleOf(first, "Fill").x, 0.5f, 0.02f) << "the release stops the charge";

    handler->ReleaseAttackIndicator(first);
    EXPECT_EQ(handler->RequestAttackIndicator<CircleAttackIndicator>(circleData), first);
    app.RunFor(0.3f);
    // Reuse has to undo what the hiding and the old charge left behind.
    EXPECT_EQ(first->Owner()->LocalScale(), Math::One);
    EXPECT_EQ(ScaleOf(first, "Fill"), Math::Zero);
}

TEST_F(AttackIndicators, LanesAndLinesAreReshapedFilledAndReleasedTogether) {
    const auto handler = MakeHandler();
    RectAttackIndicatorData laneData;
    laneData.SetData(Math::Zero, {5, 0, 0}, 2, 6);
    const auto lane = handler->RequestAttackIndicator<RectAttackIndicator>(laneData);
    // A second lane in use, so that the release at the end has more than one of a kind to find.
    handler->RequestAttackIndicator<RectAttackIndicator>(laneData);
    lane->RefreshAndMaintainEndPoint({1, 0, 0});
    // The lane runs 6 along x from zero. Moving its start to 1 keeps the end at 6, which leaves a
    // length of 5 at the width of 2.
    EXPECT_EQ(ScaleOf(lane, "Base"), Vec3(2, 5, 1));
    EXPECT_NEAR(lane->Owner()->Forward().x, 1, 1e-4f);

    LineAttackIndicatorData lineData;
    lineData.SetData(Math::Zero, {0, 0, 4}, 2);
    const auto line = handler->RequestAttackIndicator<LineAttackIndicator>(lineData);
    const auto fill = line->Owner()->Child(0)->GetComponent<Engine::LineRenderer>();
    line->SetEndPosition({0, 0, 9});
    EXPECT_EQ(fill->Point(1), Vec3(0, 0, 9));

    lane->StartCharging(0.25f);
    line->StartCharging(1);
    app.Step(30);
    // Half a second is twice the lane's charge time, so its fill stops at full size. The line is
    // halfway, at 1 of its width of 2.
    EXPECT_EQ(ScaleOf(lane, "Fill"), Math::One);
    EXPECT_NEAR(fill->EndWidth(), 1, 0.04f);

    handler->ReleaseAllIndicators();
    // No step in between: unlike a single release, this hides them at once.
    EXPECT_FALSE(Engine::Scenes::Find<AttackIndicator>());
}

TEST_F(AttackIndicators, RepeatedAndMissingTemplatesAreReported) {
    const auto handler = MakeHandler("Lane, Lane");
    EXPECT_FALSE(handler->RequestAttackIndicator<CircleAttackIndicator>(circleData));
    // One for the template listed twice, one for the circle that has no template.
    EXPECT_EQ(app.TakeErrors("Attack Indicators Handler"), 2);
}

}
