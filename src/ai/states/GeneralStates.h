// The states that idle, wait, or help to debug a brain.
#pragma once

#include "ai/brain/State.h"
#include "core/graph/references/BlackboardGetters.h"

namespace PavroKit::AI3 {

/// Plays until a transition leaves it.
class EmptyState final : public ActionState {
    ENGINE_TYPE(EmptyState, ActionState);
};

class WaitState final : public ActionState {
    ENGINE_TYPE(WaitState, ActionState);

    void OnInitialize() override { Bind(waitDuration); }
    void OnPlay() override { endTime = Time::Now() + waitDuration.Value(); }
    void FrameUpdate() override;

    BlackboardFloatGetter waitDuration{1};

    float endTime = 0;
};

class DebugState final : public ActionState {
    ENGINE_TYPE(DebugState, ActionState);

    void OnPlay() override;

    std::string debugMessage = "Debug";
};

class DebugBlackboardMessageState final : public ActionState {
    ENGINE_TYPE(DebugBlackboardMessageState, ActionState);

    void OnInitialize() override { Bind(debugMessage); }
    void OnPlay() override;

    BlackboardStringGetter debugMessage{"Debug"};
};

/// Logs the distance to its target in every tick, and never completes.
class DistanceDebugState final : public ActionState {
    ENGINE_TYPE(DistanceDebugState, ActionState);

    void OnInitialize() override { Bind(target); }
    void FrameUpdate() override;

    BlackboardSceneObjectGetter target;
};

}
