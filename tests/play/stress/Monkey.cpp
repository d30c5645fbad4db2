/*
 * Drives a running game with random input and mishaps, drawing every choice from one seeded
 * generator. Play repeats Act, which picks a habit by weight, performs it and then lets some
 * frames pass. Frames advance only through Wait, which also counts them and throws when the game
 * stays frozen or a wave is overdue. FindWayHome reuses the same tapping and the same watch, but
 * goes on only until the home scene can be tapped.
 */
#include "play/stress/Monkey.h"

#include "ads/simulation/SimulatedMediation.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "levels/progress/GameLevel.h"
#include "levels/waves/WaveSurvivorLevelManager.h"
#include "puzzle/commands/CommandObject.h"
#include "puzzle/flow/LevelManager.h"

namespace Testing {

using namespace Engine;
using Waves = PavroKit::GameTemplates::Action::WaveSurvivorLevelManager;

namespace {

constexpr int fingers = 2;
constexpr std::string_view waysOut[] = {"Open Pause", "Give Up", "Go Home"};

bool IsWithinReach(std::string_view path) {
    const Ref<SceneObject> object = Scenes::FindObject(path);
    return object && CanTap(object);
}

// Home counts only while its button can be tapped, so a popup covering it makes this false.
bool IsAtHome() {
    return IsWithinReach("Open Puzzle");
}

}

// Only an unset variable gives the fallback: std::stoi throws on a value that is empty or does not
// start with a number.
int SettingOr(const char* variable, int fallback) {
    const char* value = std::getenv(variable);
    return value ? std::stoi(value) : fallback;
}

// The game is kept by reference and must outlive this object.
Monkey::Monkey(Game& game, unsigned seed) : game(game), random(seed) {
    // The first is logged when a shot meets an enemy in its very first frame, the second by every won challenge.
    game.AllowErrors("Healthy is not initialized");
    game.AllowErrors("Handle blocking");
}

// The end is fixed on entry from the running total, so a second call plays that many frames more.
// The last act is always finished, which may overshoot it.
void Monkey::Play(int frameCount) {
    for (const int end = frames + frameCount; frames < end;)
        Act();
}

// Ways out are not held back here. Each round takes 32 frames, or 36 with a triple tap, and the
// check after the loop covers the last tap.
bool Monkey::FindWayHome() {
    for (int tap = 0; tap < 600 && !IsAtHome(); ++tap) {
        TapWithinReach(false);
        Wait(30);
    }
    return IsAtHome();
}

void Monkey::Act() {
    struct Habit {
        int weight;
        void (Monkey::*act)();
    };
    // The weights must add up to 100, the range of the roll, or the search in Act could run off
    // the end and dereference it.
    static constexpr Habit habits[] = {
        {30, &Monkey::TapAControl}, {10, &Monkey::TapAnywhere},  {15, &Monkey::DragAnywhere},
        {15, &Monkey::Steer},       {5, &Monkey::UseTwoFingers}, {5, &Monkey::PressAKey},
        {2, &Monkey::LoseFocus},    {4, &Monkey::SpoilAnAd},     {14, &Monkey::Hurry},
    };

    int roll = Below(100);
    // The predicate lowers the roll as it walks the table: 42 becomes 12, then 2, then -13, which
    // picks DragAnywhere.
    std::invoke(std::ranges::find_if(habits, [&](const Habit& habit) { return (roll -= habit.weight) < 0; })->act,
                this);
    if (Below(50) == 0)
        Wait(1, 2); // A stall.
    // Often no pause at all, so that gestures land on screens that are still coming or going.
    Wait(Below(2) == 0 ? 0 : Below(40));
}

void Monkey::TapWithinReach(bool lingering) {
    std::vector<Vec2> points;
    for (const Ref<Selectable>& control : Scenes::FindAll<Selectable>()) {
        // Left alone, it would leave every level within seconds.
        if (lingering && std::ranges::count(waysOut, control->Name()) > 0 && Below(10) != 0)
            continue;
        if (const Spot spot(control); control->IsInteractable() && CanTap(spot))
            points.push_back(spot.point);
    }
    if (points.empty())
        return TapAnywhere();

    // Chosen once, so a triple tap hits the same spot even if the first tap changed the screen.
    const Vec2 point = points[Below(static_cast<int>(points.size()))];
    for (int taps = Below(5) == 0 ? 3 : 1; taps > 0; --taps)
        TapAt(point);
}

void Monkey::TapAnywhere() {
    TapAt(AnyPoint());
}

void Monkey::DragAnywhere() {
    const auto pads = Scenes::FindAll<PavroKit::Puzzle::CommandObject>();
    // The empty check comes first because Below(0) would divide by zero.
    const auto pad = pads.empty() || Below(4) == 0 ? nullptr : pads[Below(static_cast<int>(pads.size()))];
    InputFeed::PressPointer(pad ? Vec2(Camera::Main()->WorldToScreenPoint(pad->Owner()->Position())) : AnyPoint());
    // Counts down through 0, so there are one to four moves.
    for (int move = Below(4); move >= 0; --move) {
        Wait(1 + Below(6));
        InputFeed::MovePointer(AnyPoint());
    }
    InputFeed::Scroll({0, Below(3) - 1});
    Wait(2);
    InputFeed::ReleasePointer(Input::PointerPosition());
    Wait(1);
}

void Monkey::Steer() {
    InputFeed::PressPointer(Screen::Size() * Vec2(0.5f, 0.3f));
    Wait(1);
    InputFeed::MovePointer(AnyPoint());
    Wait(Below(120));
    InputFeed::ReleasePointer(Input::PointerPosition());
    Wait(1);
}

void Monkey::UseTwoFingers() {
    for (int move = 0; move < 6; ++move) {
        const int finger = Below(fingers);
        if (Below(3) == 0)
            InputFeed::LiftFinger(finger);
        else
            InputFeed::PlaceFinger(finger, AnyPoint());
        Wait(Below(4));
    }
    // The random steps may leave either finger down, so both are lifted before the next habit.
    for (int finger = 0; finger < fingers; ++finger)
        InputFeed::LiftFinger(finger);
    Wait(3);
}

void Monkey::PressAKey() {
    constexpr Key favourites[] = {Key::Space, Key::Enter, Key::Escape, Key::W};
    // Below(4) must match the length of the favourites.
    const Key key = Below(2) == 0 ? favourites[Below(4)] : static_cast<Key>(Below(KeyCount));
    InputFeed::PressKey(key);
    Wait(1 + Below(10));
    InputFeed::ReleaseKey(key);
    Wait(1);
}

// The pointer is still down when the pause begins, and is released during it.
void Monkey::LoseFocus() {
    InputFeed::PressPointer(AnyPoint());
    Wait(Below(5));
    App::SetPaused(true);
    InputFeed::ReleaseAll();
    Wait(Below(30));
    App::SetPaused(false);
}

void Monkey::SpoilAnAd() {
    using PavroKit::Ads::AdFormat;
    auto& ads = PavroKit::Ads::SimulatedMediation::Current();
    const AdFormat format = Below(3) == 0 ? AdFormat::Interstitial : AdFormat::Rewarded;
    // The value set is 0 or 1, so half the time it clears a failure set earlier.
    if (ads.IsShowingAd())
        ads.CloseAd();
    else
        (Below(2) == 0 ? ads.loadsToFail : ads.showsToFail)[format] = Below(2);
}

/// Brings on what would take a random player too long: money, a win, the end of a wave, and death.
void Monkey::Hurry() {
    // One roll serves all the branches below, so their ranges decide what can happen together: in
    // a wave, 8 both hurts the player and ends the wave.
    const int roll = Below(10);
    if (roll < 2)
        for (const std::string name : {"Scrap", "Coins", "Energy"})
            Resources::Load<PavroKit::ScriptableFloat>("Consumables/" + name)->Add(50);
    if (roll == 2 && IsAtHome()) // Opens the daily challenges.
        Resources::Load<PavroKit::GameLevel>("levels/Meadow")->SetClearsCount(1);
    // Money and the cleared level come before this check, so they can arrive while time stands
    // still; the rest cannot.
    if (Time::Scale() == 0)
        return;

    if (const auto puzzle = Scenes::Find<PavroKit::Puzzle::LevelManager>(); puzzle && puzzle->IsLevelInProgress()) {
        if (roll >= 7)
            puzzle->ConcludeSection(roll != 7);
    } else if (const Ref<Waves> waves = Scenes::Find<Waves>(); waves && waves->IsWaveActive()) {
        if (roll >= 8)
            PavroKit::SceneReferences::PlayerHealthy()->TakeDamage({Below(3) == 0 ? 1e6f : 1, nullptr, false});
        if (roll >= 3 && roll <= 8)
            waves->EndCurrentWave();
    }
}

void Monkey::Wait(int frameCount, float seconds) {
    const float gameTime = Time::Now();
    game.Step(frameCount, seconds);
    frames += frameCount;

    // A stopped clock is normal under a popup, so it counts only when home or the pause button can
    // be tapped.
    const bool frozen = Time::Scale() == 0 && (IsAtHome() || IsWithinReach("Open Pause"));
    // Adds up the stepped time, as the game's clock may not move while frozen; one unfrozen check
    // resets it.
    secondsFrozen = frozen ? secondsFrozen + static_cast<float>(frameCount) * seconds : 0;

    // The first wave of a scene waits for the stick; any other must come by itself.
    if (const Ref<Waves> waves = Scenes::Find<Waves>(); waves && waves->IsWaveActive())
        startedWaves = waves;
    const bool waveIsDue = startedWaves && !startedWaves->IsWaveActive();
    secondsBetweenWaves = waveIsDue ? secondsBetweenWaves + Time::Now() - gameTime : 0;
    if (secondsFrozen > 10 || secondsBetweenWaves > 30) {
        Game::Photograph("stuck");
        throw std::runtime_error(frozen ? "The game stays frozen" : "The next wave never comes");
    }
}

void Monkey::TapAt(Vec2 point) {
    InputFeed::PressPointer(point);
    InputFeed::ReleasePointer(point);
    Wait(2);
}

// Below(1001) reaches 1000, so both screen edges are included. Separate statements fix the order
// of the draws, which keeps a seed repeatable.
Vec2 Monkey::AnyPoint() {
    const float x = static_cast<float>(Below(1001)) / 1000;
    const float y = static_cast<float>(Below(1001)) / 1000;
    return Screen::Size() * Vec2(x, y);
}

}
