#pragma once

namespace PavroKit::Puzzle {

/// Reports the puzzle's levels to the publisher as missions, each event once for what happened once, however often the
/// game is left and taken up: it keeps in the save how far it has reported the latest mission.
class NorvAnalyticsManager {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

private:
    static void OnLevelStart();
    static void OnLevelFreshStart();
    static void OnLevelCompleted();
    static void OnLevelFailed();
    static void OnSectionConcluded(bool won);
};

}
