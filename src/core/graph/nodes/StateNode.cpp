/*
 * Moves a state between playing and not playing, and ignores calls that would change nothing.
 * Transitions are active before the play hook and until the closing hooks are done.
 */
#include "core/graph/nodes/StateNode.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

namespace {

void LogVerbose(std::string_view message) {
    PavroDebugger::Log("State", message, LogType::Verbose);
}

}

ENGINE_DESCRIBE(StateNode) {}

void StateNode::Play() {
    if (isPlaying) {
        // Asked first to spare formatting a message that nobody writes.
        if (PavroDebugger::Writes(LogType::Verbose))
            LogVerbose(fmt::format("State {} is already playing, no need to play it again.", Name()));
        return;
    }
    // Set before the hooks, so `OnPlay` may already complete the state.
    isPlaying = true;
    ActivateTransitions();
    OnPlay();
}

void StateNode::Complete() {
    if (!isPlaying) {
        LogVerbose("State isn't playing, no need to complete it.");
        return;
    }
    isPlaying = false;
    OnComplete();
    OnConclude();
    DeactivateTransitions();
    // Comes last, so the listener finds the state stopped and its transitions inactive.
    OnStateComplete();
}

void StateNode::Terminate() {
    if (!isPlaying) {
        LogVerbose("State isn't playing, no need to terminate it.");
        return;
    }
    isPlaying = false;
    OnTerminate();
    OnConclude();
    DeactivateTransitions();
}

ENGINE_DESCRIBE(StateNodeTransition) {
    ENGINE_FIELD(fromState);
    ENGINE_FIELD(toState);
    ENGINE_FIELD(evaluateOnCompleteOnly);
    ENGINE_FIELD(conditionsGroup);
    type.ShortForm("toState");
}

}
