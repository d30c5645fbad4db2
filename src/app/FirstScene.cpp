/*
 * Decides whether a scene may be the first one, and explains a refusal. It gathers the scenes that
 * the game opens itself, from the level lists and the daily challenges in the settings, and
 * refuses those. The message then lists the remaining scenes.
 */
#include "app/FirstScene.h"

#include "economy/daily/DailyChallenges.h"
#include "engine/content/Project.h"
#include "engine/content/Resources.h"
#include "engine/scene/Scenes.h"
#include "levels/progress/ProgressManager.h"

namespace Pavro {

namespace {

using PavroKit::GameLevel;

/// As the services find them in their settings.
std::set<std::string, std::less<>> ScenesOpenedByTheGame() {
    // A set, since a scene may be both a level and a challenge. The transparent comparison lets a
    // string_view be looked up without building a string.
    std::set<std::string, std::less<>> scenes;
    const auto addLevel = [&](const Engine::Ref<GameLevel>& level) {
        // An entry that is not a GameLevel arrives here as null and is skipped.
        if (level)
            scenes.insert(level->SceneName());
    };
    const std::vector<std::string>& listed = Engine::Project::Current().scenes;
    for (const auto& module : Engine::Resources::LoadAll<PavroKit::SettingsModule>("Pavro Settings")) {
        if (const auto progress = module.As<PavroKit::ProgressManagerSettings>()) {
            for (const auto& entry : progress->levels) {
                addLevel(entry.As<GameLevel>());
                // A group contributes the levels inside it, through the same check for null.
                if (const auto group = entry.As<PavroKit::GameLevelsGroup>())
                    std::ranges::for_each(group->Levels(), addLevel);
            }
        }
        if (const auto challenges = module.As<PavroKit::MetaGame::DailyChallengesSettings>()) {
            const PavroKit::IntRange& range = challenges->ChallengeSceneIndicesRange;
            // Both ends of the range count, but it is cut to the listed scenes: a range of -1 to 9
            // with 6 scenes visits 0 to 5. A range whose Max lies below its Min adds nothing.
            for (int index = std::max(range.Min, 0); index <= range.Max && index < std::ssize(listed); ++index)
                scenes.insert(listed[index]);
        }
    }
    return scenes;
}

}

std::optional<std::string> WhyNotFirstScene(std::string_view scene) {
    const std::set<std::string, std::less<>> openedByTheGame = ScenesOpenedByTheGame();
    // No objection is not proof that the scene exists: an unknown name also passes here.
    if (!openedByTheGame.contains(scene))
        return std::nullopt;

    std::vector<std::string> direct = Engine::Scenes::AllNames();
    std::erase_if(direct, [&](const std::string& name) { return openedByTheGame.contains(name); });
    return fmt::format("--scene {}: that scene is played only when the game opens it, as a level or a daily challenge. "
                       "These scenes can be opened directly: {}",
                       scene, fmt::join(direct, ", "));
}

}
