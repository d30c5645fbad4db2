#include "engine/graphics/Light.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Frame.h"
#include "engine/loop/Global.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Engine {

namespace {

constexpr Vec3 DefaultSunAngles{55, 62, 0};

/// Makes up for the slant at which a usual sun meets the ground.
constexpr float sunGain = 1.18f;

/// Room around the ground in view, for what stands on it.
constexpr float shadowMargin = 2;

/// Aims the shadow map at the ground that the camera sees, taking the ground to lie near a height of 0.
void FitShadows(const Camera& camera, Quat sunRotation, float farthest, Lighting& lighting) {
    const Quat toSun = Math::Inverse(sunRotation);
    const auto seenAt = [&](Vec2 corner) {
        const Ray ray = camera.ViewportPointToRay(corner);
        const float reach = std::min(Plane().Raycast(ray).value_or(farthest), farthest);
        return toSun * ray.PointAt(reach);
    };
    Bounds seen{seenAt({0, 0})};
    for (const Vec2& corner : {Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)})
        seen.Encapsulate(seenAt(corner));

    // The box grows and moves in whole steps, or shadows would shimmer as the camera moves.
    const float radius = std::ceil(std::max(seen.Extents().x, seen.Extents().y) + shadowMargin);
    const float texel = 2 * radius / Frame::ShadowMapSize;
    const Vec3 centre = glm::round(seen.center / texel) * texel;
    const Vec3 half(radius, radius, std::ceil(seen.Extents().z) + radius);
    const Vec3 min = centre - half, max = centre + half;
    lighting.shadowRadius = radius;
    lighting.sunViewProjection = glm::orthoLH_NO(min.x, max.x, min.y, max.y, min.z, max.z) * glm::mat4_cast(toSun);
}

}

ENGINE_DESCRIBE(Light::Daylight) {
    ENGINE_FIELD(ambient);
    ENGINE_FIELD(shadowStrength);
    ENGINE_FIELD(shadowDistance);
}

ENGINE_DESCRIBE(Light) {
    ENGINE_FIELD(kind);
    ENGINE_FIELD(color);
    ENGINE_FIELD(intensity);
    ENGINE_FIELD(range);
    ENGINE_FIELD(daylight);
}

void Light::Gather(const Camera& camera, Lighting& lighting) {
    const Light* sun = nullptr;
    auto& lamps = lighting.lamps;
    lamps.clear();
    Global<Roster<Light>>().ForEach([&](const Light& light) {
        if (light.kind == Kind::Sun && !sun)
            sun = &light;
        else if (light.kind == Kind::Lamp && light.intensity > 0 && light.range > 0)
            lamps.push_back({light.Owner()->Position(), light.range, (light.color * light.intensity).ToVec4()});
    });
    // The newest lamps stay, since most are short flashes.
    if (lamps.size() > Lighting::MostLamps)
        lamps.erase(lamps.begin(), lamps.end() - Lighting::MostLamps);

    const Daylight daylight = sun ? sun->daylight : Daylight();
    const Quat rotation = sun ? sun->Owner()->Rotation() : Math::FromEuler(DefaultSunAngles);
    const Vec3 tint = sun ? Vec3((sun->color * sun->intensity).ToVec4()) : Math::One;
    lighting.towardsSun = rotation * Math::Back;
    lighting.ambientColor = daylight.ambient.ToVec4();
    lighting.sunColor = tint * (1.0f - lighting.ambientColor) * sunGain;
    lighting.shadowStrength = camera.IsOverlay() ? 0 : Math::Clamp01(daylight.shadowStrength);
    FitShadows(camera, rotation, daylight.shadowDistance, lighting);
}

void Light::OnEnabled() {
    Global<Roster<Light>>().Add(*this, place);
}

}
