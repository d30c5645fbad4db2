#pragma once

#include "combat/indicators/AttackIndicator.h"

namespace Engine {
class LineRenderer;
}

namespace PavroKit {

struct CircleAttackIndicatorData final : AttackIndicatorData {
    void SetData(Vec3 position, float radius);

    Vec3 Position;
    float Radius = 0;
};

/// A disc that fills from its centre. Its graphic has radius 1.
class CircleAttackIndicator final : public AttackIndicator {
    ENGINE_TYPE(CircleAttackIndicator, AttackIndicator);

public:
    void Initialize(const AttackIndicatorData& data) override;
    void SetPosition(Vec3 position) { Owner()->SetPosition(position); }

protected:
    void OnCharging(float t) override;

private:
    Ref<SceneObject> circleGraphicTransform;
    Ref<SceneObject> chargeCircleTransform;
};

struct LineAttackIndicatorData final : AttackIndicatorData {
    void SetData(Vec3 startPosition, Vec3 endPosition, float width);

    Vec3 StartPosition;
    Vec3 EndPosition;
    float Width = 0;
};

/// A band between two points that fills from its middle outwards.
class LineAttackIndicator final : public AttackIndicator {
    ENGINE_TYPE(LineAttackIndicator, AttackIndicator);

public:
    void Initialize(const AttackIndicatorData& data) override;

    void SetStartPosition(Vec3 position) { SetPoint(0, position); }
    void SetEndPosition(Vec3 position) { SetPoint(1, position); }
    Vec3 GetStartPosition() const;
    Vec3 GetEndPosition() const;

protected:
    void OnCharging(float t) override;

private:
    void SetPoint(std::size_t index, Vec3 position);

    Ref<Engine::LineRenderer> lineRenderer;
    Ref<Engine::LineRenderer> chargeLineRenderer;

    LineAttackIndicatorData linearIndicatorData;
};

struct RectAttackIndicatorData final : AttackIndicatorData {
    void SetData(Vec3 startPosition, Vec3 direction, float width, float length);

    Vec3 StartPosition;
    Vec3 Direction;
    float Width = 0;
    float Length = 0;
};

/// A lane that fills from its start to its end. Its graphic is a unit quad pivoted at the start, with y forward.
class RectAttackIndicator final : public AttackIndicator {
    ENGINE_TYPE(RectAttackIndicator, AttackIndicator);

public:
    void Initialize(const AttackIndicatorData& data) override;

    void Refresh(Vec3 startPosition, Vec3 direction, float width, float length);
    void Refresh(Vec3 startPosition, float length);
    /// The far end stays where `Initialize` put it.
    void RefreshAndMaintainEndPoint(Vec3 startPosition);
    void SetStartPosition(Vec3 startPosition) { Owner()->SetPosition(startPosition); }

protected:
    void OnCharging(float t) override;
    void OnCompleteCharging() override { OnCharging(1); }

private:
    Ref<SceneObject> baseTransform;
    Ref<SceneObject> chargeTransform;

    Vec3 endPoint;
};

}
