/*
 * Ties an object's life to itself, passes requests to destroy it on to Teardown, and names objects
 * for messages. The exception log uses those names to tell where a failure came from.
 */
#include "engine/object/Object.h"

#include "engine/loop/Log.h"
#include "engine/object/Teardown.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {

std::string PathOf(const SceneObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + '/' + object.Name() : object.Name();
}

}

ENGINE_DESCRIBE(Object) {}

void Object::Adopt(std::shared_ptr<Object> object) {
    // The object holds the shared pointer to itself, and this cycle keeps it alive until
    // `ownership` is reset.
    Object& adopted = *object;
    adopted.ownership = std::move(object);
}

void Destroy(const Ref<Object>& object, float delay) {
    if (object)
        Teardown::Request(*object, delay);
}

std::string Identify(const Object* object) {
    if (!object)
        return "no object";
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(object))
        return PathOf(*sceneObject);
    const auto* component = dynamic_cast<const Component*>(object);
    return fmt::format("{} ({})", component && component->Owner() ? PathOf(*component->Owner()) : object->Name(),
                       object->GetType().Name());
}

// Must run inside a catch block: the bare rethrow below needs an exception in flight and would
// otherwise end the program. A context that is no Object is named by its type, followed by its
// host if it has one.
void Detail::LogCurrentException(const Tracked* context) {
    const auto* object = dynamic_cast<const Object*>(context);
    std::string place = object ? Identify(object) : context ? NameOf(typeid(*context)) : "a static service";
    if (!object && context && context->TrackedLife()->host) {
        object = dynamic_cast<const Object*>(context->TrackedLife()->host->target);
        place += " of " + Identify(object);
    }

    try {
        throw;
    } catch (const std::exception& exception) {
        Log::Error(fmt::format("Exception in {}: {}", place, exception.what()), object);
    } catch (...) {
        Log::Error(fmt::format("Exception in {}", place), object);
    }
}

}
