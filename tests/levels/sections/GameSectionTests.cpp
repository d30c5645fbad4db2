/*
 * Runs a flow of sections that follow one another and checks the order of their events, also
 * across restarts. Each test spawns the same flow, lets time pass or completes sections by hand,
 * and compares a string of notes that the sections' listeners write. Progress is saved, so
 * spawning the flow again after a restart continues it until the saved data is reset.
 */
#include "engine/storage/Store.h"
#include "kit/TestApp.h"
#include "levels/sections/GameSection.h"

using namespace PavroKit;
using Engine::Scenes;

namespace {

class GameSections : public testing::Test {
protected:
    // In the notes, '+' marks a start, '-' a completion and '!' a section that was resumed from
    // saved data.
    void Start() {
        notes.clear();
        flow = app.Spawn<GameSectionsContainer>(R"(
name: Flow
components:
  - !PavroKit::GameSectionsContainerActiveOnly
    initializeOnStart: true
    startOnInitialization: true
    sectionsToProcess: ["@Intro", "@Skipped", "@Wait"]
    tailingSections: ["@Fight"]
children:
  - { name: Intro, components: [!PavroKit::InstantCompleteSection {}] }
  - { name: Skipped, active: false, components: [!PavroKit::GameSection {}] }
  - { name: Wait, components: [!PavroKit::DelaySection { delay: 1 }] }
  - { name: Fight, components: [!PavroKit::GameSection { boundObjects: ["@Boss"] }] }
  - { name: Boss }
)");
        for (const auto& section : flow->Owner()->GetComponentsInChildren<GameSection>()) {
            section->OnStart().Add([=, this] { notes += '+' + section->Name(); });
            section->OnComplete().Add([=, this] { notes += '-' + section->Name(); });
            section->OnWasLoadedFlag().Add([=, this] { notes += '!' + section->Name(); });
        }
        // The flow starts on its first frame and not while it is spawned, so the listeners above
        // are in place before the first event.
        EXPECT_FALSE(flow->GetActiveSubSection());
        app.Step();
    }
    // A restart removes the spawned objects, so the flow is spawned anew and reads what was saved.
    // It works as a first call too.
    std::string NotesOfARestart() {
        app.Restart();
        Start();
        return notes;
    }

    Testing::TestApp app;
    Ref<GameSectionsContainer> flow;
    std::string notes;
};

TEST_F(GameSections, PlayInTurnWithTheirBoundObjects) {
    Start();
    // Intro completes inside its own start, so its completion and the start of Wait are noted
    // before its start event. The inactive section leaves no note.
    EXPECT_EQ(std::exchange(notes, ""), "-Intro+Wait+Intro+Flow");
    // Just short of the one-second delay, so Fight has not begun and its bound object is still
    // switched off.
    app.RunFor(0.9f);
    EXPECT_FALSE(Scenes::FindObject("Boss"));
    app.RunFor(0.2f);
    EXPECT_TRUE(Scenes::FindObject("Boss"));

    flow->GetActiveSubSection()->Complete();
    EXPECT_EQ(notes, "-Wait+Fight-Fight-Flow");
    EXPECT_FALSE(Scenes::FindObject("Boss"));
    EXPECT_FALSE(flow->GetActiveSubSection());
    EXPECT_EQ(Engine::Store::GetInt("Flow_ACTIVE_GAME_SECTION"), 3);
}

TEST_F(GameSections, ADelayThatIsCutShortOrPassedOverAdvancesTheFlowOnlyOnce) {
    for (const bool passedOver : {false, true}) {
        NotesOfARestart();
        if (passedOver)
            flow->StartNextSectionOrComplete();
        else
            flow->GetActiveSubSection()->Complete();
        // Longer than the whole delay, so a timer left running from Wait would by now have pushed
        // the flow past Fight.
        app.RunFor(2);
        EXPECT_EQ(flow->GetActiveSubSection()->Name(), "Fight");
        // The first and the last match are the same place, so Wait did not complete twice.
        EXPECT_EQ(notes.find("-Wait"), notes.rfind("-Wait"));
        // Without this the second round would resume at Fight instead of starting from Intro.
        flow->ResetSavedData();
    }
}

TEST_F(GameSections, ARestartResumesUntilTheFlowIsReset) {
    Start();
    // Intro is not played again, and Wait starts over with its flag set.
    EXPECT_EQ(NotesOfARestart(), "+Wait!Wait+Flow");
    app.RunFor(1.1f);
    flow->GetActiveSubSection()->Complete();
    // A flow that had finished completes at once, without starting a section.
    EXPECT_EQ(NotesOfARestart(), "-Flow+Flow");
    flow->ResetSavedData();
    EXPECT_EQ(NotesOfARestart(), "-Intro+Wait+Intro+Flow");
}

}
