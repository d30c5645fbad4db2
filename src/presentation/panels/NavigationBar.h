#pragma once

#include "core/Core.h"

namespace PavroKit {

namespace KUI {
class UIElementsGroup;
}
class Lock;
class SelectableCellChain;
class UIAlert;

/// A chain of cells that each open one screen of the game. A locked feature is refused with its lock's message.
class NavigationBar final : public Component {
    ENGINE_TYPE(NavigationBar, Component);

public:
    /// What belongs to one cell; all of it is optional.
    struct FeatureScreen {
        ENGINE_RECORD(FeatureScreen);

        bool IsUnlocked() const;

        std::string name;
        Ref<KUI::UIElementsGroup> screenUIEG;
        Ref<Lock> featureLock;
        std::vector<Ref<SceneObject>> lockedGOs;
        std::vector<Ref<SceneObject>> unlockedGos;
        Ref<Engine::Object> alertContainer;
        Ref<UIAlert> uiAlert;
    };

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

    void OnCellAboutToBeSelected(int cellIndex);

    /// That of its own object, unless another is set.
    Ref<SelectableCellChain> cellChain;
    /// In the order of the cells.
    std::vector<FeatureScreen> screens;
};

}
