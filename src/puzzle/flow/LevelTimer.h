#pragma once

#include "core/Core.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit::Puzzle {

class CommandsHandler;
class LevelManager;

/// Counts a section down from the player's first drag, and loses it when less than a second is left. A section that is
/// resumed in a later visit keeps the time that it had left, so that leaving it never gives time back, and goes on
/// counting down when it was, as its pads come back where they lay.
class LevelTimer final : public Component {
    ENGINE_TYPE(LevelTimer, Component);

public:
    void SetTimer(float totalDuration);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void FrameUpdate() override;
    void OnDisabled() override;

private:
    void OnSectionStart();
    void Display(float seconds, float fill);

    Ref<Engine::Label> timerText;
    Ref<Engine::Image> timerFillIMG;
    /// Hidden in sections without a limit, so the timer itself must sit elsewhere.
    Ref<SceneObject> timerGO;

    Ref<LevelManager> levelManager;
    Ref<CommandsHandler> commandsHandler;
    float remainingTime = 0;
    float sectionDuration = 0;
    bool timerStarted = false;
    bool levelIsRunning = false;
    bool isInfiniteDuration = false;
};

}
