/*
 * Runs scene loads through their transitions and checks that global managers stay unique by id.
 * TwoScenes supplies a project with two scenes and a default transition, and BarTransition records
 * the progress it is shown. Plain loads are checked by the order of their events, asynchronous
 * ones by when the active scene changes. The settings hook is listed before the hooks of the
 * managers that are configured through settings assets.
 */
#include "core/scenes/GlobalManager.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/settings/PavroSettings.h"
#include "kit/TestApp.h"

namespace SceneFixtures {

using namespace PavroKit;
using namespace PavroKit::SceneManagement;
using Testing::TestApp;

struct BarTransition : SceneTransition {
    ENGINE_TYPE(BarTransition, SceneTransition);

    // Keeps each value in turn, so that a test can check both the lowest and the last.
    void OnLoadingBarProgressUpdate(float progress) override { bar.push_back(progress); }

    std::vector<float> bar;
};
ENGINE_DESCRIBE(BarTransition) {}

TestApp::Options TwoScenes() {
    // The order of the scenes sets their indices: First is 0 and Second is 1. Fade is the default
    // transition, and its bar starts from 0.2.
    return {.files = {{"project.yaml", "scenes: [First, Second]"},
                      {"First.scene.yaml", "children: []"},
                      {"Second.scene.yaml", "children: []"},
                      {"Fade.template.yaml", "components: [!SceneFixtures::BarTransition { minimumBarValue: 0.2 }]"},
                      {"Pavro Settings/Scenes.asset.yaml",
                       "!PavroKit::SceneManagement::SceneManagerSettings { DefaultTransition: Fade }"}},
            .hooks = {&PavroSettings::Initialize, &PavroSceneManager::Initialize}};
}

TEST(PavroSceneManager, WrapsALoadInTheNewestTransitionAndHandsOverItsParameters) {
    TestApp app(TwoScenes());
    const auto standard = PavroSceneManager::GetActiveTransition();
    const auto newest = PavroSceneManager::RegisterSceneTransition(Engine::Resources::Load<SceneObject>("Fade"));
    // An object without a transition component is refused with an error, and the one registered
    // before it stays in use.
    EXPECT_FALSE(PavroSceneManager::RegisterSceneTransition(SceneObject::Create("Plain")));
    EXPECT_EQ(app.TakeErrors("does not have a transition script"), 1);

    std::string calls;
    newest->OnInFinished.Add([&] { calls += "in "; });
    newest->OnOutStarted.Add([&] { calls += "out of " + Engine::Scenes::Active().name; });
    PavroSceneManager::LoadScene("Second", Engine::LoadMode::Single, [&] { calls += "loaded "; },
                                 {{"index", 1}, {"index", 2}});
    // The load is complete when LoadScene returns; only the way out waits for a step, and by then
    // Second is active.
    EXPECT_EQ(calls, "in loaded ");
    app.Step();
    EXPECT_EQ(calls, "in loaded out of Second");
    // The name was given twice, and the first value wins.
    EXPECT_EQ(*PavroSceneManager::FindLoadParameter<int>("index"), 1);

    PavroSceneManager::UnregisterSceneTransition(newest);
    // Taking away the newest transition brings back the one that was active before it.
    EXPECT_EQ(PavroSceneManager::GetActiveTransition(), standard);
    PavroSceneManager::ReloadOpenedScene();
    // A reload passes no parameters on, so those of the earlier load are gone.
    EXPECT_TRUE(PavroSceneManager::GetLoadParameters().empty());
}

TEST(PavroSceneManager, SwitchesAsynchronouslyOnlyOnceTheBarIsFull) {
    TestApp app(TwoScenes());
    const auto transition = PavroSceneManager::GetActiveTransition().As<BarTransition>();
    bool playedOut = false;
    transition->OnOutFinished.Add([&] { playedOut = true; });

    PavroSceneManager::LoadSceneAsync(1);
    // After 1.2 s the old scene is still active; the switch comes later, before the transition has
    // played out.
    app.RunFor(1.2f);
    EXPECT_EQ(Engine::Scenes::Active().name, "First");
    ASSERT_TRUE(app.RunUntil([&] { return playedOut; }));
    EXPECT_EQ(Engine::Scenes::Active().name, "Second");
    // No value below the configured minimum reaches the bar, not even at the start.
    EXPECT_EQ(std::ranges::min(transition->bar), 0.2f);
    EXPECT_EQ(transition->bar.back(), 1);
}

TEST(GlobalManagers, ExistOnceForEachId) {
    // The list names Boss twice and also holds an empty entry and a manager without an id. The
    // second Boss and the nameless one each log an error.
    TestApp app({.files = {{"Boss.template.yaml", "components: [!PavroKit::GlobalManager { id: boss }]"},
                           {"Nameless.template.yaml", "components: [!PavroKit::GlobalManager {}]"},
                           {"Next.scene.yaml", "children: [{ name: Copy, from: Boss }]"},
                           {"Pavro Settings/Managers.asset.yaml",
                            "!PavroKit::GlobalManagersHandlerSettings { managers: [Boss, ~, Boss, Nameless] }"}},
                 .hooks = {&PavroSettings::Initialize, &GlobalManagersHandler::Initialize}});
    EXPECT_EQ(app.TakeErrors("same id (boss)"), 1);
    EXPECT_EQ(app.TakeErrors("can't be null (Nameless)"), 1);

    Engine::Scenes::Load("Next");
    // The manager made at start-up outlives the change of scene, and the copy that comes with Next
    // is removed. The name below shows which of the two is left.
    app.Step(2);
    const auto managers = Engine::Scenes::FindAll<GlobalManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]->Name(), "Boss(Clone)");
}

}
