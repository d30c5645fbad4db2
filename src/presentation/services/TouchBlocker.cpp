/*
 * Covers the screen with an invisible image on a canvas of high sorting order. Block and Unblock
 * only add and remove controllers of a shared receiver, whose callbacks switch the overlay that
 * Initialize built.
 */
#include "presentation/services/TouchBlocker.h"

#include "core/influences/ControlReceiver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/layout/RectUtilities.h"

namespace PavroKit {

namespace {

constexpr int sortingOrder = 30000;

struct State {
    void SetBlocking(bool blocking) const {
        // Empty until Initialize has run, so a block taken earlier has nothing to switch yet.
        if (blockingGO)
            blockingGO->SetActive(blocking);
    }

    Ref<SceneObject> blockingGO;
    ControlReceiver blockingReceiver{[this] { SetBlocking(true); }, nullptr, [this] { SetBlocking(false); }};
};

}

void TouchBlocker::Initialize() {
    const auto overlay = SceneObject::Create("TouchBlocker_Canvas");
    overlay->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    overlay->AddComponent<Engine::Raycaster>();

    const auto image = SceneObject::Create("Blocker", overlay)->AddComponent<Engine::Image>();
    image->SetColor(Color::Clear);
    RectTransformExtentions::AnchorsAndRectFillParent(image->GetRect());

    overlay->KeepAcrossScenes();
    auto& state = Engine::Global<State>();
    state.blockingGO = overlay;
    // Catches up with blocks taken before the overlay existed, and switches the overlay off when
    // there are none.
    state.SetBlocking(state.blockingReceiver.HasAnyController());
}

void TouchBlocker::Block(std::string_view blocker) {
    Engine::Global<State>().blockingReceiver.AddController(blocker);
}

void TouchBlocker::Unblock(std::string_view blocker) {
    Engine::Global<State>().blockingReceiver.RemoveController(blocker);
}

}
