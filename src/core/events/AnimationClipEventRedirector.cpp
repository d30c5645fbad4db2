/*
 * Registers the ten events and the methods that raise them under their own names, which is what
 * lets `GetEvent` find an event from text.
 */
#include "core/events/AnimationClipEventRedirector.h"

namespace PavroKit {

ENGINE_DESCRIBE(AnimationClipEventRedirector) {
    ENGINE_FIELD(OnEvent1);
    ENGINE_FIELD(OnEvent2);
    ENGINE_FIELD(OnEvent3);
    ENGINE_FIELD(OnEvent4);
    ENGINE_FIELD(OnEvent5);
    ENGINE_FIELD(OnEvent6);
    ENGINE_FIELD(OnEvent7);
    ENGINE_FIELD(OnEvent8);
    ENGINE_FIELD(OnEvent9);
    ENGINE_FIELD(OnEvent10);
    ENGINE_METHOD(Event1);
    ENGINE_METHOD(Event2);
    ENGINE_METHOD(Event3);
    ENGINE_METHOD(Event4);
    ENGINE_METHOD(Event5);
    ENGINE_METHOD(Event6);
    ENGINE_METHOD(Event7);
    ENGINE_METHOD(Event8);
    ENGINE_METHOD(Event9);
    ENGINE_METHOD(Event10);
}

Event<>* AnimationClipEventRedirector::GetEvent(std::string_view eventName) {
    // "Event3" is looked up as "OnEvent3". The cast relies on the events registered above all
    // being `Event<>`, without arguments.
    return static_cast<Event<>*>(Engine::Type::FindEvent(*this, fmt::format("On{}", eventName)));
}

}
