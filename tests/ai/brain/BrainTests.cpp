/*
 * Checks how brains move between states, mostly by listing the lines that debug states log during
 * a number of frames. The fixture supplies small assets, among them some that contain themselves,
 * and each test writes its own layers in YAML or builds a brain in code. Since `Heard` both
 * advances the game and returns only the new lines, the order of its calls is part of each test.
 */
#include "../Arena.h"
#include "ai/brain/Brain.h"
#include "ai/states/GeneralStates.h"

namespace Testing {
namespace {

using Lines = std::vector<std::string>;

class Brains : public Arena {
protected:
    // `Loop` contains itself directly, while `Ping` and `Pong` contain each other. `Greeting` logs
    // and then exits, so the state that holds it can complete. `Talker` exposes `Word`, which lets
    // an enemy replace the text "unused" with its own.
    Brains()
        : Arena({{"Loop.asset.yaml",
                  "!ai!SubStateMachine { stateMachine: [!ai!SubstateMachineState { externalStateMachine: Loop }] }"},
                 {"Ping.asset.yaml",
                  "!ai!BehaviourTree { behaviourTree: !ai!SubBehaviourTreeTaskNode { externalBehaviourTree: Pong } }"},
                 {"Pong.asset.yaml",
                  "!ai!BehaviourTree { behaviourTree: !ai!SubBehaviourTreeTaskNode { externalBehaviourTree: Ping } }"},
                 {"Greeting.asset.yaml", R"(!ai!SubStateMachine
stateMachine:
  - !ai!DebugState { debugMessage: inner, transitions: ["#Exit"] }
  - !ai!ExitState { name: Exit })"},
                 {"Talker.asset.yaml", R"(!ai!Brain
blackboard: { stringProperties: { Word: { value: unused, expose: true } } }
layers: [[!ai!DebugBlackboardMessageState { debugMessage: { internal: Word } }]])"}}) {}

    /// What is logged during that many frames.
    Lines Heard(int frames) {
        // A count rather than an iterator, since the lines may grow and move while the frames run.
        const auto before = std::ssize(app.Lines());
        app.Step(frames);
        return {app.Lines().begin() + before, app.Lines().end()};
    }
};

TEST_F(Brains, ANestedMachineCompletesItsStateAndALayerStartsOverAtItsExit) {
    SpawnLayers(R"([!ai!SubstateMachineState { externalStateMachine: Greeting, transitions: ["#After"] },
                    !ai!DebugState { name: After, debugMessage: outer, transitions: ["#Exit"] },
                    !ai!ExitState { name: Exit }])");
    // The nested exit completes only the outer state, which leads on to `After`. The layer's own
    // exit then starts it again from the nested machine, hence the second "inner".
    EXPECT_EQ(Heard(6), (Lines{"inner", "outer", "inner"}));
}

TEST_F(Brains, TheFirstSatisfiedTransitionWinsAndSomeWaitForCompletion) {
    const auto enemy = SpawnLayers(R"([
        !ai!WaitState { transitions: ["#Plain",
            { toState: "#Late", evaluateOnCompleteOnly: true,
              conditionsGroup: [!PavroKit::BlackboardBoolCondition { target: true, targetState: true }] },
            { toState: "#Early",
              conditionsGroup: [!PavroKit::BlackboardBoolCondition { target: { internal: Flag }, targetState: true }] }] },
        !ai!DebugState { name: Plain, debugMessage: plain },
        !ai!DebugState { name: Late, debugMessage: late },
        !ai!DebugState { name: Early, debugMessage: early }])");
    // While the wait lasts nothing may fire: `Plain` and `Late` need its completion, and `Early`
    // needs `Flag`. On completion both `Plain` and `Late` qualify, and `Plain` wins by standing
    // first.
    EXPECT_EQ(Heard(55), Lines{});
    EXPECT_EQ(Heard(10), Lines{"plain"});

    // This takes the layer back to its first state. `Plain` has no transitions, so without it the
    // change of `Flag` would lead nowhere.
    enemy->Pause("test");
    enemy->Resume("test");
    Property<bool>(enemy, "Flag") = true;
    EXPECT_EQ(Heard(2), Lines{"early"});

    // An unknown state and layers outside the range leave the current state alone; the only layer
    // here is 0.
    enemy->PlayState(0, "Nowhere");
    enemy->PlayState(-1, "Late");
    enemy->PlayState(1, "Late");
    EXPECT_EQ(app.CountLines("late"), 0);
    enemy->PlayState(0, "Late");
    // No frame has passed since the call, so `PlayState` enters the state at once.
    EXPECT_EQ(app.CountLines("late"), 1);
}

TEST_F(Brains, BrainsCanBeGivenSwitchedAndTakenAway) {
    const auto talker = Engine::Resources::Load<Brain>("Talker");
    const auto enemy = SpawnWith("exposedBlackboard: { stringProperties: { Word: mine } }");
    // There is no brain yet, so this must simply do nothing.
    enemy->PlayState(0, "Any");
    enemy->AssignBrain(talker);
    EXPECT_EQ(Heard(2), Lines{"mine"});

    const Ref<Brain> first = enemy->Brain();
    // The enemy runs a copy and not the asset itself. Assigning the same asset again makes a new
    // copy, which speaks again, and the old one is destroyed, so `first` becomes false.
    EXPECT_NE(first, talker);
    enemy->AssignBrain(talker);
    EXPECT_EQ(Heard(2), Lines{"mine"});
    EXPECT_FALSE(first);

    // Given and taken away with no frame in between, the brain never gets to speak.
    enemy->AssignBrain(talker);
    enemy->AssignBrain(nullptr);
    EXPECT_EQ(Heard(2), Lines{});
    EXPECT_FALSE(enemy->Brain());
}

TEST_F(Brains, ALayerStaysStillOnceAnEarlierOneHasKilledTheAgent) {
    // The task aims at its own agent, and 100 damage is the full health of an enemy.
    SpawnLayers(R"([!ai!WaitState { waitDuration: 0.1, transitions: ["#Die"] },
                    !ai!BehaviourTreeState { name: Die, internalBehaviourTree: !ai!DamageTargetTask { agentIsTarget: true, damage: 100 } }],
                   [!ai!EmptyState { transitions: ["#Talk"] }, !ai!DebugState { name: Talk, debugMessage: still talking }])");
    // A whole second covers the death, due after 0.1 seconds, and many frames after it.
    app.RunFor(1);
    EXPECT_EQ(app.CountLines("still talking"), 0);
}

TEST_F(Brains, LoopsAndDanglingTransitionsAreReportedOnce) {
    SpawnLayers("[!ai!SubstateMachineState { externalStateMachine: Loop }]");
    EXPECT_EQ(app.TakeErrors("Loop reaches itself"), 1);

    SpawnTree("!ai!SubBehaviourTreeTaskNode { externalBehaviourTree: Ping }");
    EXPECT_EQ(app.TakeErrors("Ping reaches itself"), 1);
    // The loop is cut where it closes, so the tree around it still comes to its end.
    EXPECT_TRUE(RunUntilTreeIsOver());

    SpawnLayers("[!ai!DebugState { transitions: [{ toState: ~ }] }]");
    // Five frames with one error expected: the message must not come back with each frame.
    app.Step(5);
    EXPECT_EQ(app.TakeErrors("Transition directs toward a state that doesn't exist."), 1);
}

TEST_F(Brains, OneCanBeBuiltInCode) {
    const auto brain = Engine::CreateAsset<Brain>();
    // A new brain already has layer 0, so this one is layer 1. That makes -1 and 2 the nearest
    // numbers out of range on either side.
    EXPECT_EQ(brain->CreateLayer().Name(), "Layer 1");
    EXPECT_FALSE(brain->CreateStateNode(-1, Engine::TypeOf<DebugState>()));
    EXPECT_FALSE(brain->CreateStateNode(2, Engine::TypeOf<DebugState>()));
    EXPECT_EQ(app.TakeErrors("couldn't be found"), 2);
    EXPECT_FALSE(brain->CreateStateNode(0, Engine::TypeOf<Brain>()));
    EXPECT_EQ(app.TakeErrors("Type must inherit from StateNode."), 1);

    State* state = brain->CreateStateNode(1, Engine::TypeOf<DebugState>());
    InternalStateMachine& machine = brain->Layers()[1]->StateMachine();
    EXPECT_EQ(machine.GetState(state->GUID()), state);
    // A created state is not reached by itself; the entry state needs a transition to it.
    machine.EntryState()->Transitions().emplace_back(machine.EntryState(), state);
    SpawnWith("")->AssignBrain(brain);
    EXPECT_EQ(Heard(2), Lines{"Debug"});
}

TEST_F(Brains, HealthStatesPreventADeathThenSeeOneAndUndoIt) {
    // The empty module list replaces the template's, whose modules stop the agent on a hit or on
    // death. A stopped brain could neither go on after the hits nor revive its agent.
    const auto enemy = SpawnLayers(R"([!ai!HitMonitorState { onlyMonitorPlayerHits: true, transitions: ["#Spare"] },
                                       !ai!DeathPreventerState { name: Spare, transitions: ["#Watch"] },
                                       !ai!DeathMonitorState { name: Watch, transitions: ["#Rise"] },
                                       !ai!ReviveState { name: Rise, transitions: ["#Tell"] },
                                       !ai!DebugState { name: Tell, debugMessage: risen }])",
                                   "!hp!Healthy { modules: [] }");
    const auto healthy = enemy->GetComponent<Healthy>();
    app.Step(2);
    // Not sent through `Hit`, which names no attacker: the first state only reacts to hits by the
    // player.
    healthy->TakeDamage({1, false, false, true, nullptr, false});
    // The frames between the hits let the brain move on to the state that is to meet the next one.
    // The first 500 must find `Spare` active and the second `Watch`.
    app.Step();
    Hit(enemy, 500);
    EXPECT_FALSE(healthy->IsDead());
    app.Step();
    Hit(enemy, 500);
    EXPECT_TRUE(healthy->IsDead());
    EXPECT_EQ(Heard(3), Lines{"risen"});
    EXPECT_EQ(healthy->CurrentHealth(), 100);
}

}
}
