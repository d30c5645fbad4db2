/*
 * Each object gets its `Life` on first demand and holds a watch on it, so the record cannot go
 * before the object. It is deleted when both counts are zero.
 */
#include "engine/object/Tracked.h"

#include "engine/object/Ref.h"
#include "engine/object/Teardown.h"

namespace Engine {

void Detail::Life::OnUnreferenced() {
    if (alive && collectable)
        Teardown::NoteUnreferenced(*this);
    else if (watchers == 0)
        delete this;
}

void Detail::Life::OnUnwatched() {
    if (references == 0)
        delete this;
}

void Detail::RefBase::ThrowMissing() const {
    throw MissingReference(life ? "a destroyed object was used" : "an empty reference was used");
}

Tracked::~Tracked() {
    if (life) {
        life->alive = false;
        life->target = nullptr;
    }
}

void Tracked::TieTo(const Tracked& host) {
    // A host that is itself a module stands for the object that holds it.
    Detail::Life* hostLife = host.TrackedLife();
    if (hostLife->host)
        hostLife = hostLife->host.Get();
    // Hosts are kept one level deep. A life that watched itself would never reach zero watchers,
    // hence the test, which also creates `life` for the next line.
    if (hostLife != TrackedLife())
        life->host = Detail::Watch(hostLife);
}

Detail::Life* Tracked::BeginLife() const {
    life = Detail::Watch(new Detail::Life);
    life->target = const_cast<Tracked*>(this);
    return life.Get();
}

}
