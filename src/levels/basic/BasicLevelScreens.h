// What follows the end of a level of `BasicProgressManager`.
#pragma once

#include "core/Core.h"

namespace Engine {
class Button;
}

namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace PavroKit {

/// Goes on to the next level some game seconds after a win, without showing anything.
class HiddenLevelWinScreen final : public Component {
    ENGINE_TYPE(HiddenLevelWinScreen, Component);

    void OnEnabled() override;
    void OnDisabled() override;

    float nextLevelDelay = 1;
};

/// Replays the level some game seconds after a loss, without showing anything.
class HiddenLevelLoseScreen final : public Component {
    ENGINE_TYPE(HiddenLevelLoseScreen, Component);

    void OnEnabled() override;
    void OnDisabled() override;

    float replayDelay = 1;
};

/// Shows after a win. Either button may be left out.
class LevelWinScreen final : public Component {
    ENGINE_TYPE(LevelWinScreen, Component);

public:
    void Next();
    void Replay();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetOpen(bool open);

    Ref<KUI::UIElementsGroup> myUIEG;
    Ref<Engine::Button> nextBTN;
    Ref<Engine::Button> replayBTN;
};

/// Shows after a loss. The button may be left out.
class LevelLoseScreen final : public Component {
    ENGINE_TYPE(LevelLoseScreen, Component);

public:
    void Replay();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetOpen(bool open);

    Ref<KUI::UIElementsGroup> myUIEG;
    Ref<Engine::Button> replayBTN;
    /// Content may set it, but the replay uses the scene manager's transition.
    Ref<SceneObject> sceneTransition;
};

}
