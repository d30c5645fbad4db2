#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/loop/Stepped.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace Engine {

class Sprite;

/// Sparks, smoke and confetti: flat particles that fly from its object. Effects on the objects below it play and stop
/// with it. It has its own source of chance, so that the look of the game never changes its course.
class ParticleEffect final : public Component, public Drawable, public Stepped<ParticleEffect> {
    ENGINE_TYPE(ParticleEffect, Component);

public:
    /// Where particles start, and which way they fly.
    enum class Emitter {
        Sphere, ///< Outwards in all directions.
        Cone,   ///< From a disc, about the object's up axis.
        Circle, ///< From the rim of a level circle, outwards.
    };
    /// The picture of a particle that has no sprite.
    enum class Look { Glow, Disc, Ring, Square };
    enum class Facing {
        Camera,
        Ground,
        Flight, ///< Towards the camera, and drawn out along its way.
    };

    /// Starts a new round of emission; particles in flight go on. Does nothing while the object is inactive.
    void Play();
    /// Ends the emission, and lets the particles finish.
    void Stop();

    bool IsEmitting() const { return roundTime.has_value(); }
    /// Emitting, or with particles in flight.
    bool IsPlaying() const { return IsEmitting() || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void DrawInWorld(DrawList& list, const View& view) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Stepped<ParticleEffect>;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float progress; ///< The share of its life that has passed.
        float lifetime;
        float size;
        float angle;
        float spin;
    };

    /// Calls `action` on the enabled effects of `object` and of all below it.
    static void ForEachInTree(const SceneObject& object, void (ParticleEffect::*action)());
    void StartRound();
    void EndRound() { roundTime.reset(); }
    bool Step();
    /// Emits what is due, and moves the current round on; `round` is the time into it.
    void Emit(float seconds, float& round);
    Particle NewParticle() const;
    Color ColorAt(float progress) const;
    const Texture* Picture() const;

    bool playOnEnable = true;
    bool loop = false;
    bool realTime = false;
    /// The seconds of one round, which begins with a burst and emits `rate` particles a second.
    float duration = 1;
    int burst = 0;
    float rate = 0;
    int maxParticles = 200;

    Emitter emitter = Emitter::Sphere;
    float radius = 0;
    /// Degrees from a cone's axis.
    float spread = 25;
    /// Particles move with the object, and do not stay behind in the world.
    bool followsObject = false;

    // Each particle draws these from a range: [least, most], or one number.
    Vec2 lifetime{0.5f};
    Vec2 speed{2};
    Vec2 size{0.2f};
    Vec2 spin; ///< Degrees a second.
    /// Downwards, in units a second squared.
    float gravity = 0;
    /// The rate at which speed dies away.
    float drag = 0;

    /// Each particle takes one of these.
    std::vector<Color> colors{Color::White};
    /// Factors on its colour, evenly spaced over its life.
    std::vector<Color> colorOverLife{Color::White, Color::White, Color::White.WithAlpha(0)};
    Curve sizeOverLife = Curve::Constant(1);
    Ref<Sprite> sprite;
    Look look = Look::Glow;
    Facing facing = Facing::Camera;
    BlendMode blend = BlendMode::Alpha;
    int sortingOrder = 0;

    std::vector<Particle> particles;
    /// None while it does not emit.
    std::optional<float> roundTime;
    /// Particles that are due, with the fraction left over from earlier frames.
    float owed = 0;
};

}
