#pragma once

#include "engine/object/Describe.h"
#include "engine/object/Ref.h"

namespace Engine {

/// What scene objects, components and assets have in common: a name, and a life that the engine ends.
class Object : public Described {
    ENGINE_TYPE(Object, Described);

public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A component has the name of its scene object.
    const std::string& Name() const { return StoredName(); }
    void SetName(std::string name) { const_cast<std::string&>(StoredName()) = std::move(name); }

    /// True from the `Destroy` call on (for a delayed one: once it is due).
    bool IsBeingDestroyed() const { return doomed; }

protected:
    enum class TeardownStage { Doom, Disable, Notify, Unlink };

    /// Hands a new object to the engine, which keeps it until it is destroyed.
    static void Adopt(std::shared_ptr<Object> object);

    bool IsBeingTornDown() const { return tornDown; }

private:
    friend class Teardown;

    virtual const std::string& StoredName() const = 0;
    virtual void TearDown(TeardownStage stage) = 0;

    std::shared_ptr<Object> ownership;
    bool doomed = false;
    bool tornDown = false;
};

/// Destroys a scene object with its children, a single component or an asset at the end of this frame, or of the one
/// in which `delay` game seconds have passed. Harmless twice, and for none.
void Destroy(const Ref<Object>& object, float delay = 0);

/// Names an object for a message: "Level/Player/Gun (PavroKit::Weapon)".
std::string Identify(const Object* object);

namespace Detail {
void LogCurrentException(const Tracked* context);
}

/// Runs `call`. An exception that leaves it is logged with its object and goes no further.
template <class Call>
void Guarded(const Tracked* context, Call&& call) {
    try {
        call();
    } catch (...) {
        Detail::LogCurrentException(context);
    }
}

}
