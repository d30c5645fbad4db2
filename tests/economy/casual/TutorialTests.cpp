/*
 * Checks the parts of a guided tutorial: the cycle that walks through steps and saves its place in
 * the Store, the highlighter that raises objects above the rest, and the typewriter that reveals a
 * text letter by letter. The first test plays a two-step tutorial in a full scene over three
 * launches. The second plants a saved step and compares the events that follow, and the last two
 * run their component in a scene of its own.
 */
#include "core/settings/PavroSettings.h"
#include "economy/casual/tutorials/Guidance.h"
#include "economy/casual/tutorials/TutorialCycle.h"
#include "engine/storage/Store.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "kit/TestApp.h"
#include "presentation/controls/KButton.h"
#include "presentation/services/UIHighlighter.h"

using namespace KCasualGameKit;
using Engine::Scenes;
using Engine::Store;
using Testing::TestApp;

namespace {

constexpr const char* scene = R"(
children:
  - name: Hud
    components:
      - !Engine::Canvas {}
      - !KCasualGameKit::GuideBox { boxUIE: "@Box", guideTXT: "@Box", positions: ["@Shop"] }
      - !KCasualGameKit::TutorialCycle
        activateByDefault: true
        steps:
          - { guide: Welcome, useHighlighter: true, gosToHighlight: ["@Shop"], autoCompleteAfter: 1 }
          - guide: Open the shop
            savingState: OnExecution
            CompletionEvent: { Target: "@Shop", ComponentName: KButton, EventName: onClick, selectedType: Void }
            dehighlight: true
            hideGuideBox: true
    children:
      - { name: Shop, components: [!Engine::Rect {}, !PavroKit::KButton {}] }
      - { name: Box, components: [!Engine::Label {}, !PavroKit::KUI::UIElement { UseSimpleActivation: true }] }
)";

std::string TextOf(const char* name) {
    // An inactive object is not found, so a closed box reads as hidden, while an open box without
    // text gives an empty string.
    const auto object = Scenes::FindObject(name);
    return object ? object->GetComponent<Engine::Label>()->Text() : "hidden";
}

bool IsHighlighted(const char* name) {
    // Highlighting shows in the Canvas it adds, so this only works for objects that have none of
    // their own, such as Shop.
    return Scenes::FindObject(name)->GetComponent<Engine::Canvas>() != nullptr;
}

}

TEST(TutorialCycle, ResumesWithItsGuidanceAndRunsOnlyOnce) {
    TestApp app({.files = {{"project.yaml", "scenes: [Home]"},
                           {"Home.scene.yaml", scene},
                           {"Dim.template.yaml", "children: [{ name: HighlighterBG }]"},
                           {"Pavro Settings/Highlighter.asset.yaml",
                            "!PavroKit::UIHighlighterSettings { enabled: true, highlightBG: Dim }"}},
                 .hooks = {{Engine::StartupPhase::Registration, &PavroKit::PavroSettings::Initialize},
                           &PavroKit::UIHighlighter::Initialize}});
    app.Step(3);
    EXPECT_EQ(TextOf("Box"), "Welcome");
    // Just over the one second after which the first step completes itself. The second step then
    // saves its place as it executes, ready for the restart.
    app.RunFor(1.1f);

    app.Restart();
    app.Step(3);
    EXPECT_EQ(TextOf("Box"), "Open the shop");
    // The second step names nothing to highlight, so after a restart the highlight has to be
    // restored from the first step.
    EXPECT_TRUE(IsHighlighted("Shop"));
    // The step's CompletionEvent listens to this button's onClick, so the press completes it,
    // which also closes the box and removes the highlight.
    Scenes::Find<PavroKit::KButton>()->Press();
    EXPECT_EQ(TextOf("Box"), "hidden");
    EXPECT_FALSE(IsHighlighted("Shop"));

    app.Restart();
    app.Step(3);
    // Empty rather than hidden: a finished tutorial neither writes guidance nor closes the box in
    // this launch.
    EXPECT_EQ(TextOf("Box"), "");
    EXPECT_EQ(Store::GetInt("tutorialCycle_completed"), 1);
}

TEST(TutorialCycle, ResumingFollowsTheSavedStep) {
    struct Case {
        // Written to the Store before the cycle is spawned. With a single step, 7 and -2 are out
        // of range and the cycle starts from step 0.
        int savedStep;
        // Placed between the brackets of the list of steps, so an empty string makes a cycle
        // without steps, which is done at once.
        const char* steps;
        const char* events;
    };
    // The two cases with Skip and OnActivation differ only in a third step: without it the cycle
    // is done, with it step 1 runs. In the last case step 0 executes and completes, step 1, which
    // has no savingState, is passed over, and step 2 runs next.
    for (const auto& [savedStep, steps, expected] : {
             Case{7, "{}", "executed0 activated0 "},
             Case{-2, "{}", "executed0 activated0 "},
             Case{0, "", "done "},
             Case{0, "{ AutomaticallyExecute: false }", ""},
             Case{0, "{ AutomaticallyExecute: false, onResuming: Execute }", "executed0 "},
             Case{0, "{ onResuming: Skip }", "done "},
             Case{0, "{ onResuming: Skip }, { savingState: OnActivation }", "done "},
             Case{0, "{ onResuming: Skip }, { savingState: OnActivation }, {}", "executed1 activated1 "},
             Case{0, "{ onResuming: ExecuteAndComplete }, {}, { savingState: OnExecution }, {}",
                  "executed0 completed0 executed2 activated2 "},
         }) {
        TestApp app;
        Store::SetInt("tutorialCycle_step", savedStep);
        // Doubled braces come out of the format as single ones; only the empty pair takes the
        // steps.
        const auto cycle = app.Spawn<TutorialCycle>(fmt::format(
            "components: [!KCasualGameKit::TutorialCycle {{ activateByDefault: true, steps: [{}] }}]", steps));
        std::string events;
        // Listeners can still be added after the spawn because the cycle starts during the frames
        // stepped below. Events raised while spawning would be missed.
        cycle->OnStepActivated.Add([&](int step) { events += fmt::format("activated{} ", step); });
        cycle->OnStepExecuted.Add([&](int step) { events += fmt::format("executed{} ", step); });
        cycle->OnStepCompleted.Add([&](int step) { events += fmt::format("completed{} ", step); });
        cycle->OnCompleted.Add([&] { events += "done "; });
        app.Step(5);
        EXPECT_EQ(events, expected) << steps;
    }
}

TEST(Highlighter, RaisesObjectsUntilTheyAreDehighlighted) {
    TestApp app;
    const auto highlighter = app.Spawn<Highlighter>(R"(
components:
  - !Engine::Canvas {}
  - !KCasualGameKit::Highlighter
    { highlightLayerOrder: 10, bgUIE: "@Dim", bgCanvas: "@Dim", pointingHandUIE: "@Hand", pointingCanvas: "@Hand" }
children:
  - { name: Shop }
  - { name: Badge, components: [!Engine::Canvas { sortingOrder: 3 }] }
  - { name: Dim, components: [!Engine::Canvas {}, !PavroKit::KUI::UIElement {}] }
  - { name: Hand, components: [!Engine::Canvas {}, !PavroKit::KUI::UIElement {}] })");
    const auto shop = Scenes::FindObject("Shop");
    const auto badge = Scenes::FindObject("Badge")->GetComponent<Engine::Canvas>();
    // Badge is passed twice on purpose: the second time must not record the raised order as the
    // original, or Dehighlight could not bring back 3.
    highlighter->HighlightUIObjects({shop, badge->Owner(), badge->Owner()});
    app.Step();
    // One above the highlightLayerOrder of 10.
    EXPECT_EQ(shop->GetComponent<Engine::Canvas>()->SortingOrder(), 11);
    highlighter->Dehighlight();
    // Shop had neither component before, so both must be gone again. Badge keeps its own Canvas
    // and only gets its old sorting back.
    EXPECT_FALSE(IsHighlighted("Shop") || shop->GetComponent<Engine::Raycaster>());
    EXPECT_EQ(badge->SortingOrder(), 3);
    EXPECT_FALSE(badge->OverridesSorting());
}

TEST(Typewriter, TypesWholeLettersAndStartsOver) {
    TestApp app;
    const auto typewriter = app.Spawn<Typewriter>(R"(
components: [!Engine::Label {}, !KCasualGameKit::Typewriter { textToType: "éa!", durationBetweenLetters: 1 }])");
    const auto label = typewriter->GetComponent<Engine::Label>();
    app.RunFor(1.5f);
    // The first letter does not wait a full second, so two are out after 1.5. The accented letter
    // takes two bytes in UTF-8 and must still appear as one.
    EXPECT_EQ(label->Text(), "éa");
    typewriter->StartTyping();
    app.RunFor(0.8f);
    // Had the typing carried on instead of starting over, the whole text would be there by now.
    EXPECT_EQ(label->Text(), "é");
}
