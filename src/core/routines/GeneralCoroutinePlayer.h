#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Runs routines that have no component of their own, or that must outlive the scene.
class GeneralCoroutinePlayer {
public:
    /// Start-up hook, before the first scene. An earlier use runs it on the spot.
    static void Initialize();

    static RoutineHandle StartCoroutine(Routine routine);
    static void StopCoroutine(const RoutineHandle& routine) { routine.Stop(); }
    static void StopAllCoroutines();
};

}
