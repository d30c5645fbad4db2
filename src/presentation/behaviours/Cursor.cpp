/*
 * Applies the cursor settings once at start-up and keeps the resulting cursor in global state for
 * later lookup.
 */
#include "presentation/behaviours/Cursor.h"

#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "presentation/behaviours/Followers.h"

namespace PavroKit {

namespace {

constexpr int topmostSortingOrder = 32767;

struct State {
    Ref<UICursor> customCursor;
};

}

ENGINE_DESCRIBE(CursorSettings) {
    ENGINE_FIELD(enable);
    ENGINE_FIELD(hideOSCursor);
    ENGINE_FIELD(customCursor);
    ENGINE_FIELD(hideCustomCursorByDefault);
    ENGINE_FIELD(editorForceShowOSCursor);
}

void Cursor::Initialize() {
    const auto settings = PavroSettings::GetSettings<CursorSettings>();
    if (!settings || !settings->enable)
        return;

    // Independent of the custom cursor: the system's one can be hidden with nothing put in its
    // place.
    if (settings->hideOSCursor)
        Engine::Screen::SetCursorVisible(false);
    if (!settings->customCursor)
        return;

    const auto canvas = SceneObject::Create("Cursor Canvas");
    canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(topmostSortingOrder);
    canvas->AddComponent<Engine::CanvasScaler>();
    // Stores the clone rather than the template from the settings. As a child of the canvas, it
    // lives on with it across scenes.
    Engine::Global<State>().customCursor = Engine::Clone(settings->customCursor, canvas);
    canvas->KeepAcrossScenes();
}

Ref<UICursor> Cursor::CustomCursor() {
    return Engine::Global<State>().customCursor;
}

}
