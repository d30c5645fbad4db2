#pragma once

namespace Engine {

/// The points of a frame at which the engine's services do their work, in order.
enum class FramePhase {
    /// The start of the frame: devices are polled and actions raised.
    Input,
    /// Then the pointer reaches the UI. Starts follow.
    Pointer,
    /// In each physics step, after the components' `PhysicsUpdate`.
    Physics,
    /// After the frame calls and the routines.
    Navigation,
    Animation,
    /// After the animation, before the late calls.
    Constraints,
    /// After the late calls.
    Effects,
    Layout,
    Sound,
    /// After destruction and the store's commit.
    FrameEnd,
};

namespace Detail {

struct FrameStep {
    FrameStep(FramePhase phase, std::string_view name, void (*run)());

    /// Steps of one phase run in the order of their names.
    static void Run(FramePhase phase);

    std::string_view name;
    void (*run)();
    FrameStep* next;
};

}

}

/// In a source file, at namespace scope: has `function` called in every frame, at `FramePhase::phase`.
#define ENGINE_FRAME_STEP(phase, function)                                                                             \
    static ::Engine::Detail::FrameStep frameStepAt##phase(::Engine::FramePhase::phase, #function, &(function))
