#pragma once

#include "core/Core.h"

namespace Engine {
class Raycaster;
}

namespace PavroKit {
class KButton;
}

namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace PavroKit::GameTemplates::Action {

/// Freezes the game until the player resumes or quits the level.
class PauseScreen final : public Component {
    ENGINE_TYPE(PauseScreen, Component);

public:
    void Open();
    /// Leaves the time scale as it is.
    void Close(bool hide);

protected:
    void OnDestroyed() override;

private:
    void Resume();
    void Quit();
    void StopListening();

    Ref<KUI::UIElementsGroup> uieg;
    Ref<KButton> resumeButton;
    Ref<KButton> quitButton;
    Ref<Engine::Raycaster> graphicRaycaster;
};

/// What the pause button is bound to.
class PauseScreenOpener final : public Component {
    ENGINE_TYPE(PauseScreenOpener, Component);

public:
    void OpenPauseScreen();

protected:
    void OnStarted() override;

private:
    Ref<PauseScreen> pauseScreen;
};

}
