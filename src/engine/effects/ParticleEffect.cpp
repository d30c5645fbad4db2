/*
 * Simulates and draws short-lived particles. `Play` and `Stop` act on the enabled effects of the
 * object and its descendants; starting a round resets its clock, sets the number of particles owed
 * and starts the stepping. Each step moves and ages the particles, removes the spent ones and
 * emits new ones while a round runs. `DrawInWorld` then turns each particle into a quad that faces
 * the view, its flight or the ground.
 */
#include "engine/effects/ParticleEffect.h"

#include "engine/graphics/Sprite.h"
#include "engine/loop/FrameSteps.h"
#include "engine/loop/Time.h"

#include <random>

namespace Engine {

ENGINE_FRAME_STEP(Effects, ParticleEffect::StepAll);

namespace {

/// How far back a particle that faces its flight is drawn out, in seconds of that flight.
constexpr float streakSeconds = 0.04f;

struct Chance {
    std::minstd_rand source;
};

float Between(float least, float most) {
    // The source gives 1 up to its maximum, so `most` itself can come out; a caller that picks an
    // index must allow for that.
    const float share = static_cast<float>(Global<Chance>().source()) / static_cast<float>(std::minstd_rand::max());
    return Math::Lerp(least, most, share);
}

float Within(Vec2 range) {
    return Between(range.x, range.y);
}

Vec3 AnyLevelDirection() {
    const float angle = Between(0, 2 * Math::Pi);
    return {std::cos(angle), 0, std::sin(angle)};
}

/// Evenly spread over all directions within `degrees` of up.
Vec3 AnyDirectionAboutUp(float degrees) {
    // Bands of equal height cover equal areas of a sphere, so an even draw of the height spreads
    // directions evenly: 90 degrees draws from 0 to 1, and 180 from -1 to 1.
    const float height = Between(std::cos(Math::ToRadians(degrees)), 1);
    return AnyLevelDirection() * std::sqrt(std::max(0.f, 1 - height * height)) + Math::Up * height;
}

/// A round, white picture, whose opacity depends on the distance from its centre (1 at the edge).
class RoundPicture : public Texture {
public:
    explicit RoundPicture(float (*opacity)(float distance)) : Texture(Format::Rgba, Vec2Int(side)) {
        const std::span<std::uint8_t> pixels = Edit();
        std::ranges::fill(pixels, 255);
        for (int i = 0; i < side * side; ++i) {
            // The centre of the pixel, mapped to the range -1 to 1 on both axes: column 0 gives
            // about -0.992.
            const Vec2 point = (Vec2(i % side, i / side) + 0.5f) * (2.f / side) - 1.f;
            pixels[i * 4 + 3] = static_cast<std::uint8_t>(255 * Math::Clamp01(opacity(Math::Length(point))));
        }
    }

private:
    static constexpr int side = 128;
};

struct Pictures {
    static constexpr float sharpness = 32;

    RoundPicture glow{[](float distance) { return Math::SmoothStep(1, 0, distance); }};
    // Opaque up to 31/32 of the radius, then fading out over the last two pixels or so.
    RoundPicture disc{[](float distance) { return (1 - distance) * sharpness; }};
    // The nearer rim decides, which leaves a band from 0.8 to 1 with both rims softened.
    RoundPicture ring{[](float distance) { return std::min(1 - distance, distance - 0.8f) * sharpness; }};
};

}

ENGINE_DESCRIBE(ParticleEffect) {
    ENGINE_FIELD(playOnEnable);
    ENGINE_FIELD(loop);
    ENGINE_FIELD(realTime);
    ENGINE_FIELD(duration);
    ENGINE_FIELD(burst);
    ENGINE_FIELD(rate);
    ENGINE_FIELD(maxParticles).Range(0, 100000);
    ENGINE_FIELD(emitter);
    ENGINE_FIELD(radius);
    ENGINE_FIELD(spread);
    ENGINE_FIELD(followsObject);
    ENGINE_FIELD(lifetime);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(size);
    ENGINE_FIELD(spin);
    ENGINE_FIELD(gravity);
    ENGINE_FIELD(drag);
    ENGINE_FIELD(colors);
    ENGINE_FIELD(colorOverLife);
    ENGINE_FIELD(sizeOverLife);
    ENGINE_FIELD(sprite);
    ENGINE_FIELD(look);
    ENGINE_FIELD(facing);
    ENGINE_FIELD(blend);
    ENGINE_FIELD(sortingOrder);
    ENGINE_METHOD(Play);
    ENGINE_METHOD(Stop);
}

void ParticleEffect::Play() {
    ForEachInTree(*Owner(), &ParticleEffect::StartRound);
}

void ParticleEffect::Stop() {
    ForEachInTree(*Owner(), &ParticleEffect::EndRound);
}

void ParticleEffect::DrawInWorld(DrawList& list, const View& view) {
    const SceneObject& object = *Owner();
    if (!view.Shows(object.Layer()))
        return;
    list.BeginGroup(sortingOrder, view.DistanceTo(object.Position()));
    DrawStyle style;
    style.texture = Picture();
    style.blend = blend;

    // Particles that follow the object are stored relative to it, others in world space;
    // `NewParticle` makes the same choice.
    const Vec3 origin = followsObject ? object.Position() : Math::Zero;
    const Vec3 right = facing == Facing::Ground ? Math::Right : view.right;
    const Vec3 up = facing == Facing::Ground ? Math::Forward : view.up;
    for (const Particle& particle : particles) {
        Vec2 heading(std::sin(particle.angle), std::cos(particle.angle));
        float streak = 0;
        if (facing == Facing::Flight) {
            const Vec2 seen(Math::Dot(particle.velocity, right), Math::Dot(particle.velocity, up));
            streak = Math::Length(seen) * streakSeconds;
            // A particle that flies straight at the viewer has no visible direction to normalize,
            // so it keeps the heading of its angle.
            heading = streak > Math::TinyLength ? Math::Normalized(seen) : heading;
        }
        const float half = particle.size * sizeOverLife.Evaluate(particle.progress) / 2;
        // The streak is added at both ends: a seen speed of 5 and a scaled size of 1 give a length
        // of 1.4 and a width of 1.
        const Vec3 along = (right * heading.x + up * heading.y) * (half + streak);
        const Vec3 across = (right * heading.y - up * heading.x) * half;
        const Vec3 centre = origin + particle.position;
        const Color color = particle.color * ColorAt(particle.progress);
        list.AddQuad(style, {{{centre - across + along, {0, 0}, color},
                              {centre + across + along, {1, 0}, color},
                              {centre + across - along, {1, 1}, color},
                              {centre - across - along, {0, 1}, color}}});
    }
}

void ParticleEffect::OnEnabled() {
    if (playOnEnable)
        StartRound();
}

void ParticleEffect::OnDisabled() {
    EndRound();
    particles.clear();
    SetDrawn(false);
}

void ParticleEffect::ForEachInTree(const SceneObject& object, void (ParticleEffect::*action)()) {
    // A disabled effect is passed over, but the walk still goes on to the children.
    for (const Ref<Component>& component : object.Components())
        if (auto* effect = Cast<ParticleEffect>(component.Get());
            effect && effect->IsEnabled() && object.IsActiveInHierarchy())
            (effect->*action)();
    for (const Ref<SceneObject>& child : object.Children())
        ForEachInTree(*child, action);
}

void ParticleEffect::StartRound() {
    // The burst waits for the frame's step, so that an effect may be played first and moved into place afterwards.
    roundTime = 0;
    // Set, not added to, so playing again starts the count afresh; particles already in the air
    // stay.
    owed = static_cast<float>(burst);
    StartStepping();
    SetDrawn(true);
}

bool ParticleEffect::Step() {
    const float seconds = Time::Delta(realTime);
    // The exponential makes drag independent of the frame rate: two steps of 0.5 s keep the same
    // share of speed as one of 1 s.
    const float speedKept = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.velocity = (particle.velocity + Math::Down * (gravity * seconds)) * speedKept;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.progress += seconds / particle.lifetime;
    }
    // Written as a negation so that NaN counts as spent too: a lifetime of 0 gives infinity, or
    // NaN when the step took no time.
    std::erase_if(particles, [](const Particle& particle) { return !(particle.progress < 1); });
    if (roundTime)
        Emit(seconds, *roundTime);

    if (!IsPlaying())
        SetDrawn(false);
    return IsPlaying();
}

void ParticleEffect::Emit(float seconds, float& round) {
    // Without looping, a step that overruns the round pays only for the time left: with 0.1 s to
    // go, a step of 0.2 s adds 0.1 s of particles.
    owed += rate * (loop ? seconds : std::min(seconds, duration - round));
    const int count = std::min(Math::FloorToInt(owed), maxParticles - ParticleCount());
    // A burst grows the list once, not once for each doubling.
    if (const std::size_t needed = particles.size() + std::max(count, 0); needed > particles.capacity())
        particles.reserve(std::max(needed, 2 * particles.capacity()));
    for (int i = 0; i < count; ++i)
        particles.push_back(NewParticle());
    // Only the fraction carries over. Whole particles that found no room are given up: 7.4 owed
    // with room for 3 makes 3 and keeps 0.4.
    owed -= std::floor(owed);

    round += seconds;
    if (round < duration)
        return;
    // Time beyond the duration is not carried over, and the new burst comes out on the next step.
    if (loop) {
        round = 0;
        owed += static_cast<float>(burst);
    } else {
        EndRound();
    }
}

ParticleEffect::Particle ParticleEffect::NewParticle() const {
    Vec3 direction;
    Vec3 offset;
    switch (emitter) {
    case Emitter::Sphere:
        direction = AnyDirectionAboutUp(180);
        offset = direction * Between(0, radius);
        break;
    case Emitter::Cone:
        direction = AnyDirectionAboutUp(spread);
        // The root spreads them evenly over the disc: a quarter of the draws fall within half the
        // radius, which is a quarter of the area.
        offset = AnyLevelDirection() * (radius * std::sqrt(Between(0, 1)));
        break;
    case Emitter::Circle:
        direction = AnyLevelDirection();
        offset = direction * radius;
        break;
    }

    const SceneObject& object = *Owner();
    // The absolute value keeps a mirrored object from turning sizes and speeds negative.
    const float scale = std::abs(object.WorldScale().x);
    // The draw can reach the number of colours itself, so the index is wrapped below: with 3
    // colours, 3 becomes 0.
    const auto colorIndex = static_cast<std::size_t>(Between(0, static_cast<float>(colors.size())));
    return {.position = object.TransformPoint(offset) - (followsObject ? object.Position() : Math::Zero),
            .velocity = object.TransformDirection(direction) * (Within(speed) * scale),
            .color = colors.empty() ? Color::White : colors[colorIndex % colors.size()],
            .progress = 0,
            .lifetime = std::max(Within(lifetime), 0.f),
            .size = Within(size) * scale,
            .angle = spin == Vec2() ? 0 : Between(0, 2 * Math::Pi),
            .spin = Math::ToRadians(Within(spin))};
}

Color ParticleEffect::ColorAt(float progress) const {
    if (colorOverLife.empty())
        return Color::White;
    const std::size_t last = colorOverLife.size() - 1;
    // With 3 colours, a progress of 0.25 gives place 0.5, halfway between the first two. The
    // neighbour is capped at the last, so a single colour works too.
    const float place = progress * static_cast<float>(last);
    const auto index = std::min(static_cast<std::size_t>(place), last);
    return Math::Lerp(colorOverLife[index], colorOverLife[std::min(index + 1, last)], place - std::floor(place));
}

const Texture* ParticleEffect::Picture() const {
    // A sprite takes precedence over `look`, and `Square` without one gives null.
    if (sprite)
        return sprite->Texture();
    switch (look) {
    case Look::Glow: return &Global<Pictures>().glow;
    case Look::Disc: return &Global<Pictures>().disc;
    case Look::Ring: return &Global<Pictures>().ring;
    case Look::Square: break;
    }
    return nullptr;
}

}
