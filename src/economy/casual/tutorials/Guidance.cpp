/*
 * Holds three independent tutorial helpers: a text box, a highlighter with a pointing hand, and a
 * label that types itself. The box and the highlighter claim a shared instance on creation,
 * through which other code can reach them. The highlighter works by changing the sorting of
 * canvases, and remembers what it changed so that Dehighlight can put it back.
 */
#include "economy/casual/tutorials/Guidance.h"

#include "audio/players/SFXPlayer.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "presentation/kui/UIElement.h"

namespace KCasualGameKit {

using Engine::Ref;

namespace {

void SortAt(Engine::Canvas& canvas, int order) {
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(order);
}

}

ENGINE_DESCRIBE(GuideBox) {
    ENGINE_FIELD(boxUIE);
    ENGINE_FIELD(guideTXT);
    ENGINE_FIELD(positions);
    ENGINE_METHOD(HideGuide);
}

void GuideBox::OnCreated() {
    ClaimInstance(this);
}

void GuideBox::ShowGuide(std::string_view guide, int positionIndex) {
    // A bad index or an empty slot is logged, but the text still appears, at the place where the
    // box was last.
    if (positionIndex >= 0 && positionIndex < std::ssize(positions) && positions[positionIndex])
        boxUIE->Owner()->SetPosition(positions[positionIndex]->Owner()->Position());
    else
        Engine::Log::Error(fmt::format("The guide box has no position {}.", positionIndex), this);

    guideTXT->SetText(guide);
    boxUIE->ChangeVisibility(true);
}

void GuideBox::HideGuide() {
    boxUIE->ChangeVisibility(false);
}

ENGINE_DESCRIBE(Highlighter) {
    ENGINE_FIELD(highlightLayerOrder);
    ENGINE_FIELD(bgUIE);
    ENGINE_FIELD(bgCanvas);
    ENGINE_FIELD(pointingHandUIE);
    ENGINE_FIELD(pointingCanvas);
    ENGINE_METHOD(HighlightUIObjects);
    ENGINE_METHOD(Dehighlight);
    // ShowHand has two overloads, so the lambda picks the one that takes a rectangle.
    type.Method("ShowHand", [](Highlighter& self, Ref<Engine::Rect> rectangle) { self.ShowHand(rectangle); });
    ENGINE_METHOD(HideHand);
}

void Highlighter::OnCreated() {
    ClaimInstance(this);
}

void Highlighter::OnStarted() {
    SortAt(*bgCanvas, highlightLayerOrder);
    SortAt(*pointingCanvas, highlightLayerOrder + 2);
}

// The list is taken by value because the routine outlives the call that started it.
Engine::Routine Highlighter::Highlighting(Objects objects) {
    co_await Engine::EndOfFrame();
    for (const Ref<Engine::SceneObject>& object : objects) {
        if (!object)
            continue;
        if (!object->GetComponent<Engine::Canvas>())
            addedComponents.push_back(object->AddComponent<Engine::Canvas>());
        if (!object->GetComponent<Engine::Raycaster>())
            addedComponents.push_back(object->AddComponent<Engine::Raycaster>());
        // A canvas added just above is recorded too. try_emplace keeps the first record, so an
        // object highlighted twice still returns to its sorting from before the first time and not
        // to the raised one.
        const auto canvas = object->GetComponent<Engine::Canvas>();
        formerSortings.try_emplace(canvas, Sorting{canvas->OverridesSorting(), canvas->SortingOrder()});
        SortAt(*canvas, highlightLayerOrder + 1);
    }
    bgUIE->ChangeVisibility(true);
}

void Highlighter::Dehighlight() {
    bgUIE->ChangeVisibility(false);
    // The records are swapped out for empty ones, so a second call finds nothing to undo. A canvas
    // may have been destroyed with its object in the meantime, hence the test.
    for (const auto& [canvas, former] : std::exchange(formerSortings, {})) {
        if (canvas) {
            canvas->SetOverrideSorting(former.overrides);
            canvas->SetSortingOrder(former.order);
        }
    }
    for (const Ref<Component>& component : std::exchange(addedComponents, {}))
        Engine::Destroy(component);
}

void Highlighter::ShowHand(const Ref<Engine::Rect>& rectangle) {
    ShowHand(rectangle->Owner()->Position());
}

void Highlighter::ShowHand(Engine::Vec3 position) {
    pointingHandUIE->Owner()->SetPosition(position);
    pointingHandUIE->ChangeVisibility(true);
}

void Highlighter::HideHand() {
    pointingHandUIE->ChangeVisibility(false);
}

ENGINE_DESCRIBE(Typewriter) {
    ENGINE_FIELD(textToType);
    ENGINE_FIELD(playOnStart);
    ENGINE_FIELD(startAfter);
    ENGINE_FIELD(durationBetweenLetters);
    ENGINE_FIELD(clickSFX);
    ENGINE_METHOD(StartTyping);
}

void Typewriter::OnStarted() {
    if (playOnStart)
        StartTyping();
}

// Stopping the old routine first keeps two of them from writing to the same label in turn.
void Typewriter::StartTyping() {
    typing.Stop();
    typing = StartRoutine(Typing());
}

Engine::Routine Typewriter::Typing() {
    const Ref<Engine::Label> label = GetComponent<Engine::Label>();
    co_await Engine::Seconds(startAfter);
    // Next moves typed past one whole character, which is why the loop has no step of its own. For
    // "né" typed becomes 1 and then 3, as é takes two bytes, so the label is never given half a
    // character.
    for (std::size_t typed = 0; typed < textToType.size();) {
        Engine::Utf8::Next(textToType, typed);
        label->SetText(std::string_view(textToType).substr(0, typed));
        if (clickSFX)
            PavroKit::SFXPlayer::Play(clickSFX);
        co_await Engine::Seconds(durationBetweenLetters);
    }
}

}
