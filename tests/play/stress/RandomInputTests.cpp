/*
 * Drives the game with random input, seed after seed, until a budget of frames is spent. One
 * seed's run spans three launches on one save, and it fails when no way home is found or an
 * exception ends the play. The frames that a run reports decide whether another seed follows.
 */
#include "play/stress/Monkey.h"

namespace Testing {
namespace {

/// Each seed is one player's save, played over several launches.
int PlaySeed(unsigned seed) {
    SCOPED_TRACE(fmt::format("PAVRO_FIRST_SEED={}", seed));
    // Every fourth seed names a scene, and only for its first launch: from the default seed 3 on,
    // that is seed 4, the second run.
    Game game(seed % 4 == 0 ? "Puzzle" : "", seed, &SetFixedDate);
    game.NextLaunch().scene.clear();
    Monkey monkey(game, seed);
    try {
        for (int launch = 0; launch < 3; ++launch) {
            monkey.Play(500 + monkey.Below(6000));
            if (monkey.Below(2) == 0 && !monkey.FindWayHome()) {
                Game::Photograph(fmt::format("trapped-{}", seed));
                ADD_FAILURE() << "There is no way home from " << Engine::Scenes::Active().name;
            }
            monkey.Play(monkey.Below(2000));
            game.Restart();
        }
    } catch (const std::exception& problem) {
        ADD_FAILURE() << problem.what();
    }
    return monkey.Frames();
}

// The long form: PAVRO_RANDOM_FRAMES=2000000.
TEST(RandomInput, NeverBreaksTheGameOrTrapsThePlayer) {
    int frames = 0;
    // The budget is checked between seeds, so the last run is played out and may overshoot it.
    for (int seed = SettingOr("PAVRO_FIRST_SEED", 3); frames < SettingOr("PAVRO_RANDOM_FRAMES", 30'000); ++seed) {
        frames += PlaySeed(seed);
        fmt::print(stderr, "Seed {}: {} frames so far.\n", seed, frames);
    }
}

}
}
