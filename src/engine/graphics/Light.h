#pragma once

#include "engine/graphics/Roster.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera;
struct Lighting;

/// The sun, which shines along its object's forward axis and casts the shadows, or a lamp that lights what is near.
/// A scene without a sun gets a default one; of several, the first counts.
class Light final : public Component {
    ENGINE_TYPE(Light, Component);

public:
    enum class Kind { Sun, Lamp };

    /// The sun adds what the ambient light lacks, so that sunlit ground shows about the colour it was given.
    struct Daylight {
        ENGINE_RECORD(Daylight);

        Engine::Color ambient{0.6f, 0.63f, 0.74f};
        float shadowStrength = 0.85f;
        float shadowDistance = 60; ///< How far from the camera shadows are worth having.
    };

    /// Works out the lights for what `camera` sees.
    static void Gather(const Camera& camera, Lighting& lighting);

    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color newColor) { color = newColor; }

    float Intensity() const { return intensity; }
    void SetIntensity(float newIntensity) { intensity = newIntensity; }

protected:
    void OnEnabled() override;
    void OnDisabled() override { place.Leave(); }

private:
    Kind kind = Kind::Sun;
    Engine::Color color = Engine::Color::White;
    float intensity = 1;
    float range = 5;   ///< Of a lamp.
    Daylight daylight; ///< Of the sun.

    RosterPlace place;
};

}
