#pragma once

#include "core/Core.h"

namespace PavroKit {
class PavroActor;
}

namespace PavroKit::Healthies {

/// One hit, as a plain value. The empty one stands for a death that no hit caused.
struct HitInfo {
    HitInfo() = default;
    HitInfo(float damage, Ref<PavroActor> hitter, bool isRanged)
        : HitInfo(damage, false, false, false, std::move(hitter), isRanged) {}
    HitInfo(float damage, bool isCritical, bool isMissed, bool hitterIsPlayer, Ref<PavroActor> hitter, bool isRanged)
        : HitInfo(damage, isCritical, isMissed, Math::Zero, Math::Zero, hitterIsPlayer, std::move(hitter), isRanged) {}
    HitInfo(float damage, bool isCritical, bool isMissed, Vec3 pointOfImpact, Vec3 pointOfImpactNormal,
            bool hitterIsPlayer, Ref<PavroActor> hitter, bool isRanged)
        : HitInfo(damage, isCritical, isMissed, pointOfImpact, pointOfImpactNormal, isRanged, hitterIsPlayer,
                  std::move(hitter)) {}
    HitInfo(float damage, bool isCritical, bool isMissed, Vec3 pointOfImpact, Vec3 pointOfImpactNormal, bool isRanged,
            bool hitterIsPlayer, Ref<PavroActor> hitter)
        : originalDamage(damage),
          damage(damage),
          isCritical(isCritical),
          isMissed(isMissed),
          pointOfImpact(pointOfImpact),
          pointOfImpactNormal(pointOfImpactNormal),
          isRanged(isRanged),
          hitterIsPlayer(hitterIsPlayer),
          hitter(std::move(hitter)) {}

    /// As the attacker built it.
    float originalDamage = 0;
    /// What is left after shields and resistances.
    float damage = 0;
    bool isCritical = false;
    /// A dodged hit is announced, but costs no health.
    bool isMissed = false;
    Vec3 pointOfImpact{0};
    Vec3 pointOfImpactNormal{0};
    bool isRanged = false;
    bool hitterIsPlayer = false;
    Ref<PavroActor> hitter;
};

}
