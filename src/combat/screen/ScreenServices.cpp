/*
 * Keeps two global registries of ids, one for touch blocking and one for the loading overlay.
 * Blocking only answers whether an id is registered. Loaders feed an influence receiver whose
 * callbacks show the overlay's UIElementsGroup when a loader becomes active and hide it when none
 * is left. Initialize clones the overlay and stores that group, without which showing and hiding
 * do nothing.
 */
#include "combat/screen/ScreenServices.h"

#include "core/influences/ControlReceiver.h"
#include "core/influences/InfluenceReceiver.h"
#include "core/logging/PavroDebugger.h"
#include "engine/content/Resources.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit {

namespace {

struct BlockerState {
    ControlReceiver touchBlockers;
};

struct OverlayState {
    void Show() const {
        if (myUIEG && !myUIEG->Visible)
            myUIEG->ChangeVisibility(true);
    }
    void Hide() const {
        if (myUIEG)
            myUIEG->ChangeVisibility(false);
    }

    Ref<KUI::UIElementsGroup> myUIEG;
    // Lower numbers take over, but Show ignores the priority, so the order among loaders changes
    // nothing on screen.
    InfluenceReceiver<int> influenceReceiver{std::less(), [this] { Show(); }, nullptr, [this] { Hide(); }};
};

}

bool InputBlocker::IsTouchBlocked() {
    return Engine::Global<BlockerState>().touchBlockers.HasAnyController();
}

void InputBlocker::BlockTouches(std::string_view blockerID) {
    Engine::Global<BlockerState>().touchBlockers.AddController(blockerID);
    Engine::Log::Error("Handle blocking");
}

// One blocker's release leaves touches blocked while another id is still held.
void InputBlocker::UnblockTouches(std::string_view blockerID) {
    Engine::Global<BlockerState>().touchBlockers.RemoveController(blockerID);
}

ENGINE_DESCRIBE(ScreenOverlayLoading) {}

void ScreenOverlayLoading::Initialize() {
    const auto source = Engine::Resources::Load<SceneObject>("Utilities/ScreenOverlayLoading");
    if (!source)
        return;

    const Ref<SceneObject> overlay = Engine::Clone(source);
    overlay->SetName("ScreenOverlayLoading");
    overlay->KeepAcrossScenes();
    // Show is not called from here, so a loader set earlier, while myUIEG was empty, does not make
    // the overlay appear now.
    if (const Ref<SceneObject> child = overlay->FindChild("UIEG"))
        Engine::Global<OverlayState>().myUIEG = child->GetComponent<KUI::UIElementsGroup>();
    else
        PavroDebugger::Log("Screen Overlay Loading",
                           "Found an overlay panel but couldn't find a UIElementGroup underneath it. Make sure there's "
                           "a direct child of the prefab with the name \"UIEG\".",
                           LogType::Warning);
}

void ScreenOverlayLoading::SetLoader(std::string_view controllerId, int priority) {
    Engine::Global<OverlayState>().influenceReceiver.AddInfluence(controllerId, priority);
}

void ScreenOverlayLoading::RemoveLoader(std::string_view controllerId) {
    Engine::Global<OverlayState>().influenceReceiver.RemoveInfluence(controllerId);
}

void ScreenOverlayLoading::RemoveAllLoaders() {
    Engine::Global<OverlayState>().influenceReceiver.RemoveAllInfluences();
}

}
