// The kit's small means of talking the player through a tutorial.
#pragma once

#include "core/utilities/StaticInstance.h"

namespace Engine {
class AudioClip;
class Canvas;
class Label;
class Rect;
}

namespace PavroKit::KUI {
class UIElement;
}

namespace KCasualGameKit {

/// The box in which tutorial steps show their text. `Instance` is the first one created, while it lives.
class GuideBox final : public Engine::Component, public PavroKit::StaticInstance<GuideBox> {
    ENGINE_TYPE(GuideBox, Engine::Component);

public:
    void ShowGuide(std::string_view guide, int positionIndex);
    void HideGuide();

protected:
    void OnCreated() override;

private:
    Engine::Ref<PavroKit::KUI::UIElement> boxUIE;
    Engine::Ref<Engine::Label> guideTXT;
    std::vector<Engine::Ref<Engine::Rect>> positions;
};

/// Raises objects above a dimming backdrop, and shows a pointing hand. Tutorial steps use `UIHighlighter` instead.
/// `Instance` is the first one created, while it lives.
class Highlighter final : public Engine::Component, public PavroKit::StaticInstance<Highlighter> {
    ENGINE_TYPE(Highlighter, Engine::Component);

public:
    using Objects = std::vector<Engine::Ref<Engine::SceneObject>>;

    /// At the end of the frame. They stay touchable.
    void HighlightUIObjects(Objects objects) { StartRoutine(Highlighting(std::move(objects))); }
    void Dehighlight();

    void ShowHand(const Engine::Ref<Engine::Rect>& rectangle);
    void ShowHand(Engine::Vec3 position);
    void HideHand();

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    struct Sorting {
        bool overrides;
        int order;
    };

    Engine::Routine Highlighting(Objects objects);

    /// The backdrop's; highlighted objects lie one above, and the hand two.
    int highlightLayerOrder = 0;
    Engine::Ref<PavroKit::KUI::UIElement> bgUIE;
    Engine::Ref<Engine::Canvas> bgCanvas;
    Engine::Ref<PavroKit::KUI::UIElement> pointingHandUIE;
    Engine::Ref<Engine::Canvas> pointingCanvas;

    /// The canvases and raycasters that it gave to the highlighted objects.
    std::vector<Engine::Ref<Engine::Component>> addedComponents;
    /// How each canvas was sorted before it was raised.
    std::unordered_map<Engine::Ref<Engine::Canvas>, Sorting> formerSortings;
};

/// Types a text, letter by letter, into the label on its object.
class Typewriter final : public Engine::Component {
    ENGINE_TYPE(Typewriter, Engine::Component);

public:
    /// Starts over when it is typing already.
    void StartTyping();

protected:
    void OnStarted() override;

private:
    Engine::Routine Typing();

    std::string textToType;
    bool playOnStart = true;
    float startAfter = 0;
    float durationBetweenLetters = 0.025f;
    Engine::Ref<Engine::AudioClip> clickSFX;

    Engine::RoutineHandle typing;
};

}
