/*
 * Sets one property of a widget, such as its alpha, colour, sprite or active object, to the value
 * kept for a state. `UIValuesSwapper` calls `SetState` on each of its modules; for the kinds built
 * on the template, that checks the target and the index before it calls `OnStateChange`. Those
 * overrides therefore index `stateValues` and use `target` without a check of their own.
 * `SwappableSceneObjects` skips the template and handles the index itself.
 */
#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/skins/UIValuesSwapper.h"

namespace PavroKit {

/// One value for each state, for one property of one target. Without a target it does nothing.
template <class Target, class Value>
class UIGenericSwappableValues : public UISwappableValues {
    ENGINE_TEMPLATE(UIGenericSwappableValues, UISwappableValues) {
        ENGINE_FIELD(target);
        ENGINE_FIELD(stateValues);
    }

public:
    std::vector<Value>& StateValues() { return stateValues; }

    void SetState(int stateIndex) override {
        if (!target)
            return;
        // With three values, states 0 to 2 pass, while -1 and 3 log an error and leave the target
        // as it is. `std::ssize` is signed, so the comparison stays free of unsigned conversion.
        if (stateIndex >= 0 && stateIndex < std::ssize(stateValues))
            OnStateChange(stateIndex);
        else
            Engine::Log::Error(fmt::format("There is no value to swap in for state {}.", stateIndex), target.Get());
    }

protected:
    Ref<Target> target;
    std::vector<Value> stateValues;
};

class CanvasGroupSwappableAlpha final : public UIGenericSwappableValues<Engine::CanvasGroup, float> {
    ENGINE_TYPE(CanvasGroupSwappableAlpha, UIGenericSwappableValues);

    void OnStateChange(int stateIndex) override { target->SetAlpha(stateValues[stateIndex]); }
};

class GraphicSwappableColor final : public UIGenericSwappableValues<Engine::Graphic, Color> {
    ENGINE_TYPE(GraphicSwappableColor, UIGenericSwappableValues);

    void OnStateChange(int stateIndex) override { target->SetColor(stateValues[stateIndex]); }
};

class ImageSwappableSprite final : public UIGenericSwappableValues<Engine::Image, Ref<Engine::Sprite>> {
    ENGINE_TYPE(ImageSwappableSprite, UIGenericSwappableValues);

    void OnStateChange(int stateIndex) override { target->SetSprite(stateValues[stateIndex]); }
};

/// Leaves only the object at the state's index active.
class SwappableSceneObjects final : public UISwappableValues {
    ENGINE_TYPE(SwappableSceneObjects, UISwappableValues);

    void OnStateChange(int stateIndex) override;

    std::vector<Ref<SceneObject>> sceneObjects;
};

}
