// Plays the pointer through real input. Each function steps the frames that its gesture takes.
#pragma once

#include "kit/TestApp.h"

namespace Testing {

/// Where a gesture happens: a screen point, or the middle of a UI object, given as itself, one of its components, or
/// its name or path ("Shop/Reroll") among the active objects. Throws when there is no such object.
struct Spot {
    Spot(float x, float y) : point(x, y) {}
    Spot(Engine::Vec2 point) : point(point) {}
    Spot(const Engine::Ref<Engine::SceneObject>& object);
    Spot(const char* path);
    template <std::derived_from<Engine::Component> T>
    Spot(const Engine::Ref<T>& component) : Spot(component->Owner()) {}

    Engine::Vec2 point;
    /// None for a bare point.
    Engine::Ref<Engine::SceneObject> object;
};

/// The object that a press there would hit, or none.
Engine::Ref<Engine::SceneObject> ObjectAt(const Spot& spot);
/// Whether a press on the object would hit it or something within it: it is on the screen, and nothing covers it.
bool CanTap(const Spot& spot);

void MovePointer(TestApp& app, const Spot& spot);
void Press(TestApp& app, const Spot& spot);
/// Lets go where the pointer is.
void Release(TestApp& app);
/// Presses and lets go, whatever lies on top.
void Tap(TestApp& app, const Spot& spot);
/// Waits until the object can be tapped and has stopped moving, then taps it. Fails the test when the time runs out.
void TapWhenReady(TestApp& app, std::string_view path, float limit = 10);
/// Moves the pointer there in even steps, held or not.
void DragTo(TestApp& app, const Spot& to, int frames = 10);
/// Presses, moves and lets go while still moving.
void Drag(TestApp& app, const Spot& from, const Spot& to, int frames = 10);
/// Positive notches scroll up.
void TurnWheel(TestApp& app, const Spot& spot, float notches);

}
