/*
 * Moves an image sideways across the screen and, on arrival, starts over with a newly drawn
 * sprite, speed, size and direction. StartCrossing draws these and sets velocity and
 * targetPosition, by which FrameUpdate moves the image and detects arrival. Without an image or a
 * sprite, `image` stays null and FrameUpdate does nothing.
 */
#include "levels/dressing/BackgroundCloudUI.h"

#include "core/logging/PavroDebugger.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"

namespace PavroKit::GameTemplates::Action {

namespace {

using Engine::Random;

constexpr float arrivalDistance = 1;
/// A shortcut for testers.
constexpr Engine::Key newCrossingKey = Engine::Key::C;

}

ENGINE_DESCRIBE(BackgroundCloudUI) {
    ENGINE_FIELD(speed);
    ENGINE_FIELD(scale);
    ENGINE_FIELD(sprites);
}

void BackgroundCloudUI::OnStarted() {
    if (!sprites.empty())
        image = GetComponent<Engine::Image>();
    if (image)
        StartCrossing(true);
    else
        PavroDebugger::Log("Background Cloud", "A cloud needs an image and at least one sprite.", LogType::Error, this);
}

void BackgroundCloudUI::FrameUpdate() {
    if (!image)
        return;

    if (Engine::Input::WasKeyPressed(newCrossingKey))
        StartCrossing(false);
    Owner()->SetPosition(Owner()->Position() + Math::Right * (velocity * Time::RealDelta()));
    // The zone around the target is 2 pixels wide, so a frame's step has to stay below that. At
    // speed 3 and 60 frames per second a step is 0.05 pixels.
    if (Math::Distance(Owner()->Position(), targetPosition) < arrivalDistance)
        StartCrossing(false);
}

void BackgroundCloudUI::StartCrossing(bool randomPlacement) {
    image->SetSprite(sprites[Random::Index(sprites.size())]);
    const float drawnSpeed = speed.GetRandomValue();
    Owner()->SetLocalScale(Vec3(scale.GetRandomValue()));
    const bool movesRight = Random::Value() > 0.5f;
    velocity = movesRight ? drawnSpeed : -drawnSpeed;

    // Measured after the new scale is set, as it depends on it. A width of 200 at a world scale of
    // 1.2 gives 120, so on a screen 1080 wide the cloud travels between -120 and 1200.
    const float halfWidth = image->GetRect()->Width() * 0.5f * Owner()->WorldScale().x;
    const float leftEdge = -halfWidth;
    const float rightEdge = static_cast<float>(Engine::Screen::Width()) + halfWidth;

    Vec3 start = targetPosition = Owner()->Position();
    targetPosition.x = movesRight ? rightEdge : leftEdge;
    start.x = randomPlacement ? Random::Range(leftEdge, rightEdge) : movesRight ? leftEdge : rightEdge;
    Owner()->SetPosition(start);
}

}
