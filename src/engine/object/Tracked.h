#pragma once

#include "engine/object/Pooled.h"

namespace Engine {

class Tracked;

namespace Detail {

struct Life;

/// A counted pointer to a `Life`. A strong one also keeps a run-time asset from being collected.
template <bool strong>
class LifePointer {
public:
    LifePointer() = default;
    explicit LifePointer(Life* life);
    LifePointer(const LifePointer& other) : LifePointer(other.life) {}
    LifePointer(LifePointer&& other) noexcept : life(std::exchange(other.life, nullptr)) {}
    LifePointer& operator=(LifePointer other) noexcept {
        std::swap(life, other.life);
        return *this;
    }
    ~LifePointer();

    Life* Get() const { return life; }
    Life* operator->() const { return life; }
    explicit operator bool() const { return life != nullptr; }

private:
    Life* life = nullptr;
};

using Watch = LifePointer<false>;

/// What outlives a `Tracked` object for as long as anything points at it, and so serves as its identity.
struct Life : Pooled {
    Tracked* target = nullptr; // None once its memory is gone, which may be later than its destruction.
    Watch host;
    std::uint32_t references = 0;
    std::uint32_t watchers = 0;
    bool alive = true;
    bool collectable = false;

    bool IsListening() const { return alive && (!host || host->alive); }
    void OnUnreferenced();
    void OnUnwatched();
};

template <bool strong>
LifePointer<strong>::LifePointer(Life* life) : life(life) {
    if (life)
        ++(strong ? life->references : life->watchers);
}

template <bool strong>
LifePointer<strong>::~LifePointer() {
    if (life && --(strong ? life->references : life->watchers) == 0)
        strong ? life->OnUnreferenced() : life->OnUnwatched();
}

}

/// Anything that a `Ref` can point at, or that owns listeners, callbacks and coroutines: these end with it.
/// A copy is a new individual.
class Tracked : public std::enable_shared_from_this<Tracked> {
public:
    Tracked() = default;
    Tracked(const Tracked& other) noexcept : enable_shared_from_this(other) {}
    Tracked& operator=(const Tracked&) noexcept { return *this; }
    virtual ~Tracked();

    /// Ties a module, node or record to the object that holds it: its listeners end when `host` is destroyed, and its
    /// coroutines keep the host's memory. Whatever is loaded or cloned is tied already.
    void TieTo(const Tracked& host);

    Detail::Life* TrackedLife() const { return life ? life.Get() : BeginLife(); }

private:
    Detail::Life* BeginLife() const;

    mutable Detail::Watch life;
};

}
