#pragma once

#include "engine/time/DateTime.h"
#include "play/Game.h"

#include <random>

namespace PavroKit::GameTemplates::Action {
class WaveSurvivorLevelManager;
}

namespace Testing {

/// The number in that environment variable, which turns a short test into a long one.
int SettingOr(const char* variable, int fallback);

/// For `beforeStart`: a seed plays the same game only on the same day.
inline void SetFixedDate() {
    Engine::WallClock::Set({2024, 2, 21, 12});
}

/// A player who does anything at any time.
///
/// As it plays, it fails the test when the game stands frozen with nothing on top, or the next wave never comes.
class Monkey {
public:
    Monkey(Game& game, unsigned seed);

    /// Random gestures and mishaps, for about that many frames.
    void Play(int frameCount);
    /// Taps whatever can be tapped until it stands in the home scene; false when it finds no way there.
    [[nodiscard]] bool FindWayHome();

    /// From 0, and without `count` itself.
    int Below(int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }
    /// All that it has played, over any number of launches.
    int Frames() const { return frames; }

private:
    void Act();

    void TapAControl() { TapWithinReach(true); }
    void TapAnywhere();
    void DragAnywhere();
    void Steer();
    void UseTwoFingers();
    void PressAKey();
    void LoseFocus();
    void SpoilAnAd();
    void Hurry();

    /// Steps, and keeps watch.
    void Wait(int frameCount, float seconds = TestApp::frameSeconds);
    void TapWithinReach(bool lingering);
    void TapAt(Engine::Vec2 point);
    Engine::Vec2 AnyPoint();

    Game& game;
    std::mt19937 random;
    int frames = 0;
    float secondsFrozen = 0;
    Engine::Ref<PavroKit::GameTemplates::Action::WaveSurvivorLevelManager> startedWaves;
    float secondsBetweenWaves = 0;
};

}
