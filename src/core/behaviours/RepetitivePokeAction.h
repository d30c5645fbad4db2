#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Counts pokes across launches, and acts at a first count and at regular steps after it.
class RepetitivePokeAction final : public Component {
    ENGINE_TYPE(RepetitivePokeAction, Component);

public:
    /// The authored id, or the object's name without one.
    const std::string& ID() const { return id.empty() ? Name() : id; }
    void Poke();

    Event<> OnFirstAction;
    Event<> OnAction;

private:
    std::string id;
    int firstActionAfterPokes = 1;
    /// 0 never repeats.
    int repeatedActionAfterPokes = 3;
};

}
