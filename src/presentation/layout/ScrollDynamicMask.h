#pragma once

#include "core/Core.h"
#include "engine/ui/Canvas.h"

namespace Engine {
class ScrollView;
}

namespace PavroKit {

/// The mask of the scroll view on its object. It opens up each side that is scrolled to its end, and closes in on
/// those beyond which more content lies.
class ScrollDynamicMask final : public Engine::RectMask {
    ENGINE_TYPE(ScrollDynamicMask, RectMask);

    /// In the order of the padding's components.
    enum Edge { Left, Bottom, Right, Top };

    struct EdgeState {
        /// None until the first position is known.
        std::optional<bool> faded;
        RoutineHandle change;
    };

    void OnCreated() override;
    void OnEnabled() override;

    void OnScrolled(Vec2 position);
    void SetFaded(Edge edge, bool faded);

    Engine::Vec4 fadedPadding{0};
    Engine::Vec4 normalPadding{-140};
    float fadeDuration = 1;

    Ref<Engine::ScrollView> scrollRect;
    std::array<EdgeState, 4> edges;
};

}
