// The moments at which the shipped game could make its player wait, and what a long session leaves in memory.
#include "FrameTimes.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "combat/health/modules/DamageModules.h"
#include "engine/input/Input.h"
#include "levels/perks/ui/PerkSelectionScreen.h"
#include "levels/progress/GameLevel.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"
#include "play/Game.h"
#include "presentation/controls/KButton.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace PavroKit;
using Engine::Scenes;
using GameTemplates::Action::WaveSurvivorLevelManager;
using Testing::Game;

namespace {

/// In milliseconds.
struct WorstFrames {
    double load = 0;
    double waveStart = 0;
    double waveEnd = 0;
    /// Of all frames after the load, the perk offers and the shop included.
    double any = 0;
};

/// From the home scene and back, with a player who stands still, cannot be hurt, takes the first perk and buys nothing.
WorstFrames PlayLevel(Game& game, const std::string& level) {
    WorstFrames worst;
    const auto step = [&game] { return Bench::Milliseconds([&game] { game.Step(); }); };

    ProgressManager::StartLevel(Engine::Resources::Load<GameLevel>("levels/" + level));
    while (Scenes::Active().name != level)
        worst.load = std::max(worst.load, step());
    game.RunFor(1);
    SceneReferences::PlayerHealthy()->GetModule<Healthies::ImmunityModule>()->AddImmunityActivator("benchmark");

    // A wave's first enemies come in the frame after its start, and its last go at the end of the frame of its end.
    double* moment = nullptr;
    int momentFrame = 0;
    const auto waves = Scenes::Find<WaveSurvivorLevelManager>();
    const auto markAs = [&](double& slot) {
        return [&] {
            moment = &slot;
            momentFrame = Time::FrameCount();
        };
    };
    waves->OnWaveStart().Add(markAs(worst.waveStart));
    waves->OnWaveEnd().Add(markAs(worst.waveEnd));

    const auto perks = Scenes::Find<Roguelike::PerkSelectionScreen>();
    Engine::InputFeed::PressPointer(Engine::Screen::Size() / 2.f);
    while (ProgressManager::IsInLevel()) {
        const double time = step();
        worst.any = std::max(worst.any, time);
        if (moment && Time::FrameCount() <= momentFrame + 1)
            *moment = std::max(*moment, time);

        if (Time::Scale() > 0 || Time::FrameCount() % 180 != 0)
            continue;
        perks->OnCardClicked(0);
        if (const auto next = Scenes::FindObject("Next Wave"))
            next->GetComponent<KButton>()->Press();
    }

    Engine::InputFeed::ReleaseAll();
    Scenes::Load("Main Menu");
    game.RunFor(1);
    return worst;
}

void Launch(benchmark::State& state) {
    for (auto _ : state)
        Game().Step();
}

void Level(benchmark::State& state, const std::string& level) {
    Game game("Main Menu");
    WorstFrames worst;
    for (auto _ : state)
        worst = PlayLevel(game, level);
    state.counters["load_ms"] = worst.load;
    state.counters["wave_start_ms"] = worst.waveStart;
    state.counters["wave_end_ms"] = worst.waveEnd;
    state.counters["worst_ms"] = worst.any;
}

void TwentyRuns(benchmark::State& state) {
    Game game("Main Menu");
    std::vector<double> heapAfterRun;
    for (auto _ : state) {
        PlayLevel(game, "Meadow");
        const auto heap = mallinfo2();
        heapAfterRun.push_back(static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20));
    }
    state.counters["heap_mb_after_2"] = heapAfterRun[1];
    state.counters["heap_mb_after_20"] = heapAfterRun.back();
}

}

BENCHMARK(Launch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Level, Intro, "Intro")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Level, Meadow, "Meadow")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Level, Dunes, "Dunes")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Level, Glacier, "Glacier")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TwentyRuns)->Iterations(20)->Unit(benchmark::kMillisecond);
