/*
 * Spawns one animated walker from text, clones it until there are a thousand, and times whole app
 * steps through `Bench::RunSteady`. Before each step ten of the animators get the trigger that
 * takes them from Run to Hit.
 */
#include "Steady.h"
#include "engine/animation/Animator.h"
#include "kit/TestApp.h"

namespace {

using namespace Engine;

/// A whole frame of 1,000 walkers with four moving parts each, a few of which take a hit.
void AnimateThousandEnemies(benchmark::State& state) {
    Testing::TestApp app;
    const Ref<Animator> enemy = app.Spawn<Animator>(R"(
        components:
          - !Engine::Animator
            controller:
              layers:
                - states:
                    - name: Run
                      clip:
                        loop: true
                        move: {Body: [0, [0, 0.1, 0], 0]}
                        turn: {Left: [30, -30, 30], Right: [-30, 30, -30], Arm: [0, 20, 0]}
                    - {name: Hit, clip: {length: 0.2, scale: {Body: [1, 1.2, 1]}}}
                  transitions: [{to: Hit, when: [Got Hit]}, {from: [Hit], to: Run}]
        children: [{name: Body, children: [{name: Left}, {name: Right}, {name: Arm}]}])");
    std::vector<Ref<Animator>> enemies{enemy};
    while (enemies.size() < 1000)
        enemies.push_back(Clone(enemy));

    // Lives outside the body, so the hits go round the crowd: the first call triggers walkers 0 to
    // 9, the second 10 to 19, and after 100 calls the modulo leads back to 0.
    std::size_t next = 0;
    Bench::RunSteady(state, 200, [&] {
        for (int hit = 0; hit < 10; ++hit)
            enemies[next++ % enemies.size()]->SetTrigger("Got Hit");
        app.Step();
    });
}

BENCHMARK(AnimateThousandEnemies)->Unit(benchmark::kMicrosecond);

}
