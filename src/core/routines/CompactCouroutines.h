#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Routines that wait, then report their progress on every frame for a while. Every callback may be empty.
class CompactCouroutines {
public:
    /// Gets the share of the duration that has passed: 0 first, and exactly 1 last.
    using Execution = Callback<float>;

    /// Start-up hook, before the first scene.
    static void Initialize();

    /// The shared host, which outlives scene loads.
    static const Ref<Component>& CoroutinePlayer();

    /// Starts the routine on `host`, or on the shared host when there is none.
    static RoutineHandle StartCompactCoroutine(const Ref<Component>& host, float startAfter, float duration,
                                               bool unscaledTime, Execution execute, Callback<> onStart = nullptr,
                                               Callback<> onEnd = nullptr);
    static RoutineHandle StartCompactCoroutine(float startAfter, float duration, bool unscaledTime, Execution execute,
                                               Callback<> onStart = nullptr, Callback<> onEnd = nullptr);

    /// The routine itself, for the caller to start or to await.
    static Routine CompactCoroutine(float startAfter, float duration, bool unscaledTime, Execution execute,
                                    Callback<> onStart = nullptr, Callback<> onEnd = nullptr);
};

}
