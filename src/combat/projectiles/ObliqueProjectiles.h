#pragma once

#include "combat/projectiles/SingleProjectile.h"
#include "core/variables/PavroVariable.h"

namespace PavroKit {
class CircleAttackIndicator;
}

namespace PavroKit::Weaponry {

/// The curve and the clock of a lob.
struct Lob {
    void Start(Vec3 curveMidPoint);
    bool IsOver() const { return Time::Now() >= startTime + travelDuration; }
    Vec3 CurrentPoint(Vec3 from, Vec3 to) const;

    float travelDuration = 0;
    float startTime = 0;
    Vec3 midPoint;
};

/// Is lobbed at a point, and damages everything around it on landing.
class ObliqueProjectile final : public SingleProjectile {
    ENGINE_TYPE(ObliqueProjectile, SingleProjectile);

public:
    /// Before `Initialize`. The curve peaks at half of `height`.
    void SetProperties(Vec3 point, float travelDuration, float height, float damageRadius, bool displayIndicator);

protected:
    void OnDestroyed() override;
    void OnInitialize() override;
    void OnBeforeDespawn() override;
    void FrameUpdate() override;

private:
    void DamageLandingArea();
    void ShowIndicator();
    void ReleaseIndicator();

    bool hitTriggers = true;
    PavroLayerMask damageableLayers;

    Lob lob;
    Vec3 landingPoint;
    float throwHeight = 0;
    float landingDamageRadius = 0;
    bool displayAttackIndicator = false;
    bool hasLanded = false;
    Ref<CircleAttackIndicator> activeIndicator;
};

/// Is lobbed onto its target, and follows it as it moves.
class DirectedObliqueProjectile final : public SingleProjectile {
    ENGINE_TYPE(DirectedObliqueProjectile, SingleProjectile);

public:
    /// Before `Initialize`; holds in place of the defaults until it despawns.
    void SetProperties(float travelDuration, float throwHeight, float throwAngle, float midPercentage);

protected:
    void OnInitialize() override;
    void OnBeforeDespawn() override;
    void FrameUpdate() override;

private:
    struct Properties {
        float travelDuration;
        float throwHeight;
        /// Tilts the curve about the line to the target, in degrees.
        float throwAngle;
        float midPercentage;
    };

    float defaultTarvelDuration = 0.5f;
    float defaultThrowHeight = 6;
    float defaultMidPointPercentage = 0.5f;
    PavroAdvancedFloat defaultTravelAngle;

    std::optional<Properties> assignedProperties;
    Lob lob;
};

}
