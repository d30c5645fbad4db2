/*
 * Builds the screen on the first call and reuses it afterwards. The label and the text collected
 * so far live in one global state.
 */
#include "engine/ui/ErrorScreen.h"

#include "engine/loop/Global.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {

// Above every screen of the game, below only the cursor.
constexpr int sortingOrder = 32000;
constexpr float margin = 32;

struct State {
    Ref<Label> label;
    std::string text;
};

Ref<Label> MakeScreen() {
    const Ref<SceneObject> top = SceneObject::Create("Error Screen");
    // No raycaster is added, so the graphics of this canvas take no touches.
    top->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);

    const Ref<Image> shade = SceneObject::Create("Shade", top)->AddComponent<Image>();
    shade->SetColor({0.08f, 0.02f, 0.03f, 0.92f});
    // Anchors at opposite corners with zero offsets stretch the shade over the whole canvas.
    shade->GetRect()->SetAnchors(Vec2(0), Vec2(1));
    shade->GetRect()->SetOffsets(Vec2(0), Vec2(0));

    const Ref<Label> label = SceneObject::Create("Problem", top)->AddComponent<Label>();
    label->SetFontSize(26);
    label->SetWrap(true);
    label->GetRect()->SetAnchors(Vec2(0), Vec2(1));
    label->GetRect()->SetOffsets(Vec2(margin), Vec2(-margin));

    top->KeepAcrossScenes();
    return label;
}

}

void ErrorScreen::Show(std::string_view problem) {
    State& state = Global<State>();
    if (!state.label)
        state.label = MakeScreen();
    // The heading precedes only the first problem; a blank line parts each later one from the
    // last.
    state.text.append(state.text.empty() ? "The game cannot go on:\n\n" : "\n\n").append(problem);
    state.label->SetText(state.text);
}

std::string_view ErrorScreen::Text() {
    return Global<State>().text;
}

}
