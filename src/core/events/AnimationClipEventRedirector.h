#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Turns the clip events "Event1" to "Event10" into events that content and code can listen to.
class AnimationClipEventRedirector final : public Component {
    ENGINE_TYPE(AnimationClipEventRedirector, Component);

public:
    /// The event behind "Event1" to "Event10"; none for another name.
    Event<>* GetEvent(std::string_view eventName);

    void Event1() { OnEvent1.Raise(); }
    void Event2() { OnEvent2.Raise(); }
    void Event3() { OnEvent3.Raise(); }
    void Event4() { OnEvent4.Raise(); }
    void Event5() { OnEvent5.Raise(); }
    void Event6() { OnEvent6.Raise(); }
    void Event7() { OnEvent7.Raise(); }
    void Event8() { OnEvent8.Raise(); }
    void Event9() { OnEvent9.Raise(); }
    void Event10() { OnEvent10.Raise(); }

    Event<> OnEvent1;
    Event<> OnEvent2;
    Event<> OnEvent3;
    Event<> OnEvent4;
    Event<> OnEvent5;
    Event<> OnEvent6;
    Event<> OnEvent7;
    Event<> OnEvent8;
    Event<> OnEvent9;
    Event<> OnEvent10;
};

}
