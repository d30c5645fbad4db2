#pragma once

#include "engine/loop/Global.h"
#include "engine/object/Object.h"

namespace Engine {

/// For a kind of component that works in a frame step of its own, and costs nothing while it has no work.
/// `Self::Step()` is called while the component is active and enabled, until it returns false. It may run game code.
template <class Self>
class Stepped {
public:
    /// The function for `ENGINE_FRAME_STEP`.
    static void StepAll() {
        std::vector<Ref<Self>>& members = Global<State>().members;
        // By index, because a step may add members.
        for (std::size_t i = 0; i < members.size(); ++i) {
            Self* member = members[i].Get();
            if (member && member->IsActiveAndEnabled() && std::exchange(member->wantsStep, false))
                Guarded(member, [member] { member->wantsStep |= member->Step(); });
        }
        std::erase_if(members, [](const Ref<Self>& member) {
            return !member || !(member->listed = member->wantsStep && member->IsActiveAndEnabled());
        });
    }

protected:
    void StartStepping() {
        wantsStep = true;
        if (!std::exchange(listed, true))
            Global<State>().members.push_back(static_cast<Self*>(this));
    }

private:
    friend Self;

    struct State {
        std::vector<Ref<Self>> members;
    };

    Stepped() = default;

    bool wantsStep = false;
    bool listed = false;
};

}
