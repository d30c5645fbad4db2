/*
 * Declares a family of behaviour tree nodes and a state type, loads them from short YAML texts,
 * and checks how they run. Leaves and states write to one shared trace, so a string shows who was
 * ticked or reset and in what order. Tree turns the short text into a loaded tree, and RunOnce
 * ticks it and adds a sign for each answer. The rest covers resetting, cloning, collecting nodes,
 * allocations, and the life and transitions of states.
 */
#include "core/graph/conditions/PropertyConditions.h"
#include "core/graph/nodes/BTComposites.h"
#include "core/graph/nodes/BTDecorators.h"
#include "core/graph/nodes/StateNode.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using Testing::TestApp;

// A whole family of nodes, as a layer above would declare it.
namespace Bt {

struct Trace {
    std::string text;
};

std::string& Said() {
    return Engine::Global<Trace>().text;
}

// The common base of the family. A node of any other base is a stranger to it when children are
// collected.
class Node : public BTNode {
    ENGINE_TYPE(Node, BTNode);

public:
    // Set when this node is made by cloning, so a test can tell which node it was copied from. It
    // does not own that node.
    const BTNode* source = nullptr;

private:
    void OnCloned(const BTNode& original) override { source = &original; }
};
ENGINE_DESCRIBE(Node) {}

// The base is taken as variadic arguments so that commas inside its template arguments would not
// split it.
#define TEST_NODE(Name, ...)                                                                                           \
    class Name : public __VA_ARGS__ {                                                                                  \
        ENGINE_TYPE(Name, __VA_ARGS__);                                                                                \
    };                                                                                                                 \
    ENGINE_DESCRIBE(Name) {}

// All of these build on Node except Foreign, which builds on BTNode directly and so does not
// belong to the family.
TEST_NODE(Root, BTRoot<Node>)
TEST_NODE(Sequence, BTSequence<BTComposite<Node>>)
TEST_NODE(Selector, BTSelector<BTComposite<Node>>)
TEST_NODE(Parallel, BTParallel<BTComposite<Node>>)
TEST_NODE(Invert, BTInvert<BTDecorator<Node>>)
TEST_NODE(Fail, BTForceFailure<BTDecorator<Node>>)
TEST_NODE(Succeed, BTForceSuccess<BTDecorator<Node>>)
TEST_NODE(Repeat, BTRepeat<BTDecorator<Node>>)
TEST_NODE(Foreign, BTRoot<BTNode>)

/// "aRS" is the leaf a, which answers Running and then always Success. It says "a" when ticked and "A" when reset.
class Leaf final : public BTDecorator<Node> {
    ENGINE_TYPE(Leaf, BTDecorator<Node>);

    // Moves to the next letter and stays on the last one. For "aRS" the index goes 1, 2, 2, so the
    // answers are Running, Success, Success. The position in "RSF" is cast to the state, so the
    // letters must stay in the enum's order, and a script needs a name and at least one answer.
    BTNodeState OnUpdate() override {
        Said() += script[0];
        ticks = std::min(ticks + 1, script.size() - 1);
        return static_cast<BTNodeState>(std::string_view("RSF").find(script[ticks]));
    }
    // Leaves ticks alone, so a reset leaf carries on with its script instead of starting it over.
    void OnReset() override { Said() += static_cast<char>(script[0] - 'a' + 'A'); }

    std::string script;
    // Not described, so a clone starts its script from the beginning.
    std::size_t ticks = 0;
};
ENGINE_DESCRIBE(Leaf) {
    ENGINE_FIELD(script);
    // Lets a plain scalar after the tag fill the script, which is what makes "!aRS" possible.
    type.ShortForm("script");
}

class State final : public GenericStateNode<StateNodeTransition> {
    ENGINE_TYPE(State, GenericStateNode<StateNodeTransition>);

    bool CanBeRenamed() const override { return true; }
    void OnPlay() override { Said() += "play "; }
    void OnComplete() override { Said() += "complete "; }
    void OnTerminate() override { Said() += "terminate "; }
    void OnConclude() override { Said() += "conclude "; }
};
ENGINE_DESCRIBE(State) {
    ENGINE_FIELD(isEntryState);
}

class Graph final : public Component {
    ENGINE_TYPE(Graph, Component);

public:
    std::shared_ptr<BTNode> root;
    std::vector<std::shared_ptr<State>> states;
};
ENGINE_DESCRIBE(Graph) {
    ENGINE_FIELD(root);
    ENGINE_FIELD(states);
}

/// "!aRS" stands for a leaf, and "!Sequence" for a kind of this family.
std::shared_ptr<BTNode> Tree(TestApp& app, std::string_view text) {
    // A lower-case letter after the mark means a leaf, whose letters stay behind as its script:
    // "!aRS" becomes "!Bt::Leaf aRS", and "!Sequence" becomes "!Bt::Sequence". The mark must not
    // be the last character.
    std::string yaml;
    for (std::size_t i = 0; i < text.size(); ++i) {
        yaml += text[i];
        if (text[i] == '!')
            yaml += text[i + 1] >= 'a' ? "Bt::Leaf " : "Bt::";
    }
    return app.Spawn<Graph>(fmt::format("components: [!Bt::Graph {{ root: {} }}]", yaml))->root;
}

/// What the leaves said and what the root answered, tick by tick, for one run or four ticks.
std::string RunOnce(BTNode& root) {
    Said().clear();
    // The first tick is unconditional. After that the loop goes on only while the root is still
    // started, and the limit of four ends trees that never finish.
    for (int tick = 0; tick < 4 && (tick == 0 || root.IsStarted()); ++tick) {
        const BTNodeState result = root.Update();
        // The signs follow the order of the enum: running, success, failure.
        Said() += ".+-"[static_cast<int>(result)];
    }
    return Said();
}

TEST(BehaviourTrees, EachRuleTicksItsChildrenAndAnswersAsItShould) {
    TestApp app;
    // A sequence or selector moves on by one child per tick, and a null child uses up a tick
    // without a sound, as in "a..b+". A parallel ticks all unfinished children and, once decided,
    // resets those still running: in "abcC-" b fails, and only c is reset. With a controller in
    // "abc.acC+", the failure of b is ignored and the success of a ends the node. A repeat given a
    // count answers with its child's last result unless told to fail early.
    const std::pair<const char*, const char*> cases[] = {
        {"!Root [!aRF, !bS]", "a.a-"},
        {"!Root [~]", "+"},
        {"!Sequence []", "+"},
        {"!Sequence [!aS, !bRS, !cS]", "a.b.b.c+"},
        {"!Sequence [!aS, !bF, !cS]", "a.b-"},
        {"!Selector []", "-"},
        {"!Selector [!aF, ~, !bS, !cS]", "a..b+"},
        {"!Selector [!aF, !bF]", "a.b-"},
        {"!Parallel []", "+"},
        {"!Parallel [!aS, !bRS]", "ab.b+"},
        {"!Parallel [!aF]", "a-"},
        {"!Parallel [!aS, !bF, !cR]", "abcC-"},
        {"!Parallel { restartCompletedNodes: true, children: [!aS, !bRS] }", "ab.ab+"},
        {"!Parallel { restartCompletedNodes: true, children: [!aSF, !bR] }", "ab.abB-"},
        {"!Parallel { firstNodeIsController: true, children: [!aRS, !bF, !cR] }", "abc.acC+"},
        {"!Parallel { firstNodeIsController: true, restartCompletedNodes: true, children: [!aRRF, !bS] }", "ab.ab.aB-"},
        {"!Invert [!aRS]", "a.a-"},
        {"!Invert [!aF]", "a+"},
        {"!Invert []", "+"},
        {"!Fail [!aS]", "a-"},
        {"!Fail []", "-"},
        {"!Succeed [!aF]", "a+"},
        {"!Repeat [!aSF]", "a.a.a.a."},
        {"!Repeat { repeatRule: Count, executionsCount: 0, children: [!aF] }", "+"},
        {"!Repeat { repeatRule: Count, executionsCount: 3, children: [!aFRSF] }", "a.a.a.a-"},
        {"!Repeat { repeatRule: Count, executionsCount: 3, failIfChildFailed: true, children: [!aSF] }", "a.a-"},
        {"!Repeat { repeatRule: UntilSuccess, children: [!aFS] }", "a.a+"},
        {"!Repeat { repeatRule: UntilFailure, children: [!aSF] }", "a.a-"},
    };
    for (const auto& [tree, expected] : cases)
        EXPECT_EQ(RunOnce(*Tree(app, tree)), expected) << tree;
}

TEST(BehaviourTrees, AResetReachesNodesThatNeverStartedAndTheNextRunBeginsAgain) {
    TestApp app;
    const auto root = Tree(app, "!Sequence [!aS, !bR, !cS]");
    RunOnce(*root);
    root->Reset();
    // RunOnce stopped at b after four ticks, so c was never ticked, yet it is reset too. The reset
    // only adds to the trace, so just the end is compared.
    EXPECT_TRUE(Said().ends_with("ABC"));
    EXPECT_EQ(RunOnce(*root), "a.b.b.b.");
}

TEST(BehaviourTrees, ACopyHasTheSettingsAndNoneOfTheProgress) {
    TestApp app;
    const auto root = Tree(app, "!Repeat { repeatRule: Count, executionsCount: 2, children: [!Invert [!aSF]] }");
    const std::string guid = root->GUID();
    // Uses up one of the two executions. The copy then still needs two ticks, while the original
    // finishes with its last one.
    root->Update();

    const auto copy = root->CloneNode();
    EXPECT_EQ(RunOnce(*copy), "a.a+");
    EXPECT_EQ(RunOnce(*root), "a+");
    // The child is cloned as well, and the hook receives the very node it was copied from.
    EXPECT_EQ(Engine::Cast<Node>(copy->FirstChild())->source, root->FirstChild());
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_NE(copy->GUID(), guid);
}

TEST(BehaviourTrees, CollectingListsASharedNodeOnceAndCutsLoopsAndStrangers) {
    TestApp app;
    // Top and Shared contain each other, Shared is listed twice, and Foreign is of another family.
    // Three nodes remain: Top, Shared and the leaf.
    const auto root = Tree(app, R"(!Sequence { name: Top, children: [
        !Invert { name: Shared, children: ["#Top"] }, "#Shared", !Foreign [], !aS] })");
    std::vector<Node*> nodes;
    root->CollectNodes(nodes);
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_EQ(app.TakeErrors("can't be a child"), 2);
    // Both entries of Shared and the refused stranger take one silent tick each before the leaf is
    // reached.
    EXPECT_EQ(RunOnce(*root), "...a+");
}

TEST(BehaviourTrees, TickingAWarmTreeAllocatesNothing) {
    TestApp app;
    const auto root = Tree(app, "!Repeat [!Parallel [!Sequence [!aS, !bS], !Selector [!cF, !dS]]]");
    // The trace grows with each tick, so its room is reserved beforehand, and the first update
    // runs before counting starts.
    Said().reserve(1000);
    root->Update();
    const Testing::AllocationCounter allocations;
    for (int tick = 0; tick < 100; ++tick)
        root->Update();
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(States, OnlyCompletingTellsTheMachineAndRepeatsDoNothing) {
    TestApp app;
    const auto state = app.Spawn<Graph>("components: [!Bt::Graph { states: [{}] }]")->states[0];
    state->OnStateComplete = [] { Said() += "told "; };
    // The second Play, the Complete after Terminate and the last Terminate arrive in a state where
    // they change nothing, so they leave no trace. A completed state concludes before the machine
    // is told.
    for (const auto step : {&State::Play, &State::Play, &State::Terminate, &State::Complete, &State::Play,
                            &State::Complete, &State::Terminate})
        std::invoke(step, *state);
    EXPECT_EQ(Said(), "play terminate conclude play complete conclude told ");
}

TEST(States, TheFirstEligibleTransitionWinsAlsoInAClone) {
    TestApp app;
    // References such as "#Idle" have to lead to the states of the clone, because the targets are
    // compared with those below.
    const auto graph = Engine::Clone(app.Spawn<Graph>(R"(
components:
  - !Bt::Graph
    states:
      - name: Idle
        transitions:
          - { toState: "#Idle", conditionsGroup: [!PavroKit::BlackboardBoolCondition { target: true }] }
          - "#Done"
          - { toState: "#Idle", evaluateOnCompleteOnly: true, conditionsGroup: [!PavroKit::BlackboardBoolCondition {}] }
          - { toState: "#Entry", conditionsGroup: [!PavroKit::BlackboardBoolCondition {}] }
          - { toState: "#Idle", conditionsGroup: [!PavroKit::BlackboardBoolCondition {}] }
      - name: Entry
        isEntryState: true
        transitions: [{ toState: "#Idle", conditionsGroup: [!PavroKit::BlackboardBoolCondition {}] }]
      - name: Done
)"));
    std::vector<StateNode*> targets;
    for (const auto& state : graph->states) {
        // The callback only records the transition and switches nothing, so the loop can go on
        // driving the same state.
        state->OnTransitionSatisfied = [&](StateNodeTransition& transition) {
            EXPECT_EQ(transition.FromState(), state.get());
            targets.push_back(transition.ToState());
        };
        state->Play();
        // For Idle, the condition with a true target fails, and the bare "#Done" and the
        // completion-only entry are passed over, so Entry wins over the later Idle.
        state->EvaluateNonCompletionTransitions();
        state->Complete();
        // After completion the unconditional "#Done" counts too, and it comes before the other
        // eligible ones.
        state->EvaluateAllTransitions();
    }
    const auto& states = graph->states;
    EXPECT_EQ(targets, (std::vector<StateNode*>{states[1].get(), states[2].get(), states[0].get()}));
}

}
