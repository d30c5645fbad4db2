/*
 * Loads YAML assets, templates and scenes through a TestApp and checks the objects that result or
 * the errors reported. The fixture types declare their fields to the engine with ENGINE_DESCRIBE,
 * and those declarations drive filling, cloning, range checks and messages alike. Most loading and
 * cloning tests share one map of files, whose items, graph and templates refer to one another on
 * purpose; the tests of errors add a bad file to it or bring their own. A test builds its app
 * first, then loads, and reads the errors last with TakeErrors.
 */
#include "kit/TestApp.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

using namespace Engine;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using Testing::TestApp;

namespace ContentFixture {

// The values have gaps, so a name cannot be mistaken for its place in the list, and a number such
// as 7 has no name and prints as itself.
enum class Mood { Calm, Angry = 3, Asleep = 100 };

// Content may write a price as a bare number, which sets the amount and leaves the currency at its
// default, or as a mapping of both fields.
struct Price {
    ENGINE_RECORD(Price);
    int amount = 1;
    std::string currency = "coins";
};

// Children are owned through shared pointers while next is a plain pointer, so two nodes may point
// at each other through next without keeping each other alive.
class Node : public Described {
    ENGINE_TYPE(Node, Described);

public:
    std::string name;
    std::vector<std::shared_ptr<Node>> children;
    Node* next = nullptr;
};

// The field is described inside the class, so NumberNode gets value by inheritance and needs no
// field of its own.
template <class T>
class ValueNode : public Node {
    ENGINE_TEMPLATE(ValueNode, Node) { ENGINE_FIELD(value); }

public:
    T value{};
};

class NumberNode final : public ValueNode<float> {
    ENGINE_TYPE(NumberNode, ValueNode<float>);
};

class Item : public DataAsset {
    ENGINE_TYPE(Item, DataAsset);

public:
    Price price;
    Ref<Item> partner;
    std::shared_ptr<Node> graph;
    // Written by OnEnabled and left out of the description, so content cannot set it; it shows
    // what was already filled in at that moment.
    int partnerPriceWhenEnabled = 0;
    std::string nameWhenEnabled;

private:
    void OnEnabled() override {
        // A missing partner gives 0, which differs from both prices that the cycle test expects.
        partnerPriceWhenEnabled = partner ? partner->price.amount : 0;
        nameWhenEnabled = Name();
    }
};

struct Litter {
    ENGINE_RECORD(Litter);
    int cubs = 1;
};

/// Numbers with declared ranges.
class Pack : public DataAsset {
    ENGINE_TYPE(Pack, DataAsset);

public:
    int size = 3;
    float pace = 1;
    std::vector<Litter> litters;
};

/// Fields with rules of their own.
class Den : public DataAsset {
    ENGINE_TYPE(Den, DataAsset);

public:
    int cubs = 1;
    std::vector<Litter> litters;
    std::string leader;
};

// A plain interface outside the described types. Creature's ward refers to it, so the reference
// has to be resolved to a component that implements it.
struct IWounded {
    virtual ~IWounded() = default;
    virtual int Wounds() const = 0;
};

class Creature : public Component, public IWounded {
    ENGINE_TYPE(Creature, Component);

public:
    int Wounds() const override { return wounds; }
    void Wound(int count) { wounds += count; }

    Mood mood = Mood::Calm;
    float speed = 2;
    Color color;
    LayerMask prey;
    std::vector<int> steps{1, 2, 3};
    Ref<SceneObject> head;
    Ref<IWounded> ward;
    Ref<Item> item;
    Event<int> onBitten;
    // Not described, and therefore not carried over by Clone: a clone starts at 0 whatever the
    // original has suffered.
    int wounds = 0;
};

ENGINE_DESCRIBE(Price) {
    // Makes "price: 5" mean the same as "price: { amount: 5 }".
    type.ShortForm("amount");
    ENGINE_FIELD(amount);
    ENGINE_FIELD(currency);
}
ENGINE_DESCRIBE(Node) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(children);
    ENGINE_FIELD(next);
}
ENGINE_DESCRIBE(NumberNode) {}
ENGINE_DESCRIBE(Item) {
    ENGINE_FIELD(price);
    ENGINE_FIELD(partner);
    ENGINE_FIELD(graph);
}
ENGINE_DESCRIBE(Litter) {
    ENGINE_FIELD(cubs).Range(0, 12);
}
ENGINE_DESCRIBE(Pack) {
    ENGINE_FIELD(size).Range(0, 1000);
    ENGINE_FIELD(pace).Range(0.1, 4);
    ENGINE_FIELD(litters);
}
ENGINE_DESCRIBE(Den) {
    // Kept past the declarations that follow, the options still reach their own field.
    auto cubs = ENGINE_FIELD(cubs);
    ENGINE_FIELD(litters).NotEmpty();
    // The rule returns a message when the value breaks it and nothing when it holds. Emptiness is
    // tested before front(), which needs at least one character, and the cast keeps isupper from
    // getting a negative value.
    ENGINE_FIELD(leader).Check([](const std::string& name) -> std::optional<std::string> {
        if (name.empty() || !std::isupper(static_cast<unsigned char>(name.front())))
            return fmt::format("'{}' is not a name", name);
        return std::nullopt;
    });
    cubs.Range(0, 12);
    // Compares fields with one another, so it belongs to the type rather than to one field. The
    // path given to report, such as litters[1].cubs, is what lets the error be placed at a line of
    // the file.
    type.Check([](const Den& den, const Report& report) {
        for (std::size_t i = 0; i < den.litters.size(); ++i)
            if (den.litters[i].cubs > den.cubs)
                report(fmt::format("litters[{}].cubs", i), fmt::format("more than the den's {}", den.cubs));
    });
}
ENGINE_DESCRIBE(Creature) {
    ENGINE_FIELD(mood);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(color);
    ENGINE_FIELD(prey);
    ENGINE_FIELD(steps);
    ENGINE_FIELD(head);
    ENGINE_FIELD(ward);
    ENGINE_FIELD(item);
    ENGINE_FIELD(onBitten);
    ENGINE_METHOD(Wound);
    // Declares a method that exists just for content: no member function has this name, and it
    // takes no argument.
    type.Method("Scratch", [](Creature& self) { self.Wound(100); });
}

// Sword and Shield are partners of each other, and Tower starts from Shield. In Graph, A points
// forward to B, which is named by $id, while B lists A again and an empty child. Alpha starts from
// Wolf and also holds a whole Wolf as a child, so names like Head occur twice below it.
const std::map<std::string, std::string> files = {
    {"project.yaml", "layers: [Default, Ground, Player]"},
    {"items/Sword.asset.yaml", "!ContentFixture::Item { price: 5, partner: items/Shield }"},
    {"items/Shield.asset.yaml", "!ContentFixture::Item { partner: items/Sword, price: { amount: 7, currency: gems } }"},
    {"items/Tower.asset.yaml", "{ from: items/Shield, price: { amount: 9 } }"},
    {"Graph.asset.yaml", R"(!ContentFixture::Item
graph:
  children:
    - !ContentFixture::NumberNode { name: A, value: 4, next: "#B" }
    - { $id: B, next: "#A", children: ["#A", ~] })"},
    {"Wolf.template.yaml", R"(
layer: Player
components:
  - !ContentFixture::Creature
    mood: Angry
    color: "#f00"
    prey: [Ground, Player]
    steps: [9]
    head: "@Head"
    ward: "@Cub"
    item: items/Sword
    onBitten:
      - { target: "@Cub", call: Wound }
      - { target: "@Cub", call: Wound, with: 10 }
      - { call: Scratch }
children:
  - { name: Body, children: [{ name: Head, position: [0, 1, 0] }] }
  - { name: Cub, components: [!ContentFixture::Creature {}] })"},
    {"Alpha.template.yaml", R"(
from: Wolf
scale: 2
components: [!ContentFixture::Creature { speed: 5, item: { price: 3 } }]
changes: { Head: { position: [0, 2, 0] } }
without: [Cub]
children: [{ from: Wolf }])"},
};

// Player is third in the project's layers, hence index 2. Ground and Player set bits 1 and 2, and
// 2 + 4 is 6. A list in content replaces the default, so steps is 9 alone and not 1, 2, 3, 9;
// speed is not written and stays 2.
TEST(Content, FillsFieldsAndKeepsDefaults) {
    TestApp app({.files = files});
    const auto wolf = Resources::Load<Creature>("Wolf");
    EXPECT_TRUE(wolf->Owner()->IsTemplate());
    EXPECT_EQ(wolf->Owner()->Layer(), 2);
    EXPECT_EQ(wolf->mood, Mood::Angry);
    EXPECT_EQ(wolf->speed, 2);
    EXPECT_EQ(wolf->color, Color::Red);
    EXPECT_EQ(wolf->prey.bits, 6u);
    EXPECT_THAT(wolf->steps, ElementsAre(9));
    EXPECT_EQ(wolf->head, wolf->Owner()->FindChild("Body/Head"));
    EXPECT_EQ(EnumName(Mood::Asleep), "Asleep");
    EXPECT_EQ(EnumName(Mood(7)), "7");
}

TEST(Content, AssetsAreSharedAndEnabledOnlyOnceTheirCycleIsFilled) {
    TestApp app({.files = files});
    const auto items = Resources::LoadAll<Item>("items");
    ASSERT_EQ(items.size(), 3u);
    // The items come sorted by name, which these indices rely on.
    const auto &shield = items[0], &sword = items[1], &tower = items[2];
    EXPECT_EQ(Resources::Load<Creature>("Wolf")->item, sword);
    // Both partners see the other's price, 7 and 5. Enabling either one while the other was still
    // unfilled would have recorded the default of 1 on one side.
    EXPECT_EQ(sword->partnerPriceWhenEnabled, 7);
    EXPECT_EQ(shield->partnerPriceWhenEnabled, 5);
    EXPECT_EQ(tower->price.amount, 9);
    // Tower writes just the amount; the currency comes from Shield, so nested mappings are merged
    // and not replaced.
    EXPECT_EQ(tower->price.currency, "gems");
    // A path that climbs out of the content folder, or an asset asked for as the wrong type, gives
    // an empty reference.
    EXPECT_FALSE(Resources::Load<Item>("../items/Sword"));
    EXPECT_FALSE(Resources::Load<SceneObject>("items/Sword"));
}

TEST(Content, ATemplateChangesTheOneItStartsFrom) {
    TestApp app({.files = files});
    const auto alpha = Resources::Load<Creature>("Alpha");
    EXPECT_EQ(alpha->Name(), "Alpha");
    // The Creature that Alpha lists is merged into the one from Wolf instead of being added beside
    // it, so mood stays Angry while speed becomes 5.
    EXPECT_EQ(alpha->Owner()->Components().size(), 1u);
    EXPECT_EQ(alpha->mood, Mood::Angry);
    EXPECT_EQ(alpha->speed, 5);
    EXPECT_EQ(alpha->item->price.amount, 3);
    // The changed local height of 2 is doubled by the root's scale.
    EXPECT_EQ(alpha->head->Position(), Vec3(0, 4, 0));
    // Cub is left out of Alpha, so the reference to it ends up empty.
    EXPECT_FALSE(alpha->ward);
    const auto placed = alpha->Owner()->FindChild("Wolf");
    // The nested Wolf must resolve "@Head" to its own head, not to the one that Alpha has at the
    // same path.
    EXPECT_TRUE(placed->GetComponent<Creature>()->head->IsWithin(*placed));
}

TEST(Cloning, RemapsWhatPointsInsideAndSharesTheRest) {
    TestApp app({.files = files});
    const auto first = Clone(Resources::Load<Creature>("Wolf"));
    // Listeners from content are cloned, but one added by code is not; if it were, raising the
    // event on the clone would fail the test.
    first->onBitten.Add([] { FAIL() << "a code listener was cloned"; });
    first->wounds = 50;

    const auto second = Clone(first);
    second->onBitten.Raise(1);
    EXPECT_EQ(second->Name(), "Wolf(Clone)(Clone)");
    // Scratch adds 100 to a count that started at 0; had the 50 been cloned, this would be 150.
    EXPECT_EQ(second->wounds, 100);
    // The call without a value passes on the raised 1 and the other passes its fixed 10, which
    // makes 11. Both land on the clone's own Cub, so the first one's ward stays at 0.
    EXPECT_EQ(second->ward->Wounds(), 11);
    EXPECT_EQ(first->ward->Wounds(), 0);
    EXPECT_TRUE(second->head->IsWithin(*second->Owner()));
    EXPECT_EQ(second->item, first->item);
}

// Node A is reachable as a child of the root, as a child of B and through B's next. The copy must
// hold one new A in all three places, otherwise the graph would fall apart into duplicates.
TEST(Cloning, KeepsTheSharedNodesAndCyclesOfAGraph) {
    TestApp app({.files = files});
    const auto original = Resources::Load<Item>("Graph");
    const auto copy = Clone(original);
    const auto &a = copy->graph->children[0], &b = copy->graph->children[1];
    // The clone has its new name before OnEnabled runs.
    EXPECT_EQ(copy->nameWhenEnabled, "Graph(Clone)");
    EXPECT_NE(a, original->graph->children[0]);
    EXPECT_EQ(Cast<NumberNode>(a.get())->value, 4);
    EXPECT_EQ(a->next, b.get());
    EXPECT_EQ(b->next, a.get());
    EXPECT_THAT(b->children, ElementsAre(a, nullptr));
}

// The weak pointer watches the clone's graph, since the reference itself is cleared. The first
// step shows that a held clone survives; the second, that letting go of the last reference frees
// it with its nodes.
TEST(Cloning, AnAssetCloneLivesWhileSomethingRefersToIt) {
    TestApp app({.files = files});
    Ref<Item> copy = Clone(Resources::Load<Item>("Graph"));
    const std::weak_ptr<Node> graph = copy->graph;
    app.Step();
    EXPECT_TRUE(copy);
    copy = nullptr;
    app.Step();
    EXPECT_TRUE(graph.expired());
}

TEST(Content, LoadsByAddressEndOnTheNextFrameUnlessReleased) {
    TestApp app({.files = files});
    const AssetAddress sword{"items/Sword"};
    int done = 0;
    // Nothing is ready and no callback runs until the next step, even for an asset that could be
    // loaded at once.
    const auto kept = AssetHandle::LoadAsync<Item>(sword, [&] { ++done; });
    // Released before that step, this load must not call back, so done ends at 1 and the use count
    // covers just the kept handle.
    AssetHandle::LoadAsync<Item>(sword, [&] { ++done; }).Release();
    EXPECT_FALSE(kept.Result());
    app.Step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(kept.Result(), Resources::Load<Item>("items/Sword"));
    EXPECT_EQ(AssetHandle::UseCount(sword), 1);
}

TEST(Content, EachProblemIsOneErrorWithFileLineAndField) {
    const std::string creature = "components:\n  - !ContentFixture::Creature\n    ";
    const std::pair<std::string, std::string> cases[] = {
        {"name: [a\nscale: }", "Bad.template.yaml:2: malformed YAML"},
        {"components:\n  - !Creature {}", ":2: components: unknown kind 'Creature'; there is ContentFixture::Creature"},
        {"components: [!ContentFixture::Item {}]", ":1: components: ContentFixture::Item is not a component"},
        {creature + "sped: 1", ":3: sped: ContentFixture::Creature has no such field"},
        {creature + "steps: [1, 2.5]", ":3: steps[1]: expected a whole number"},
        {creature + "mood: Sad", ":3: mood: 'Sad' is none of Calm, Angry, Asleep"},
        {creature + "prey: Fish", ":3: prey: project.yaml has no layer 'Fish'"},
        {creature + "head: \"@Nobody\"", ":3: head: there is no object '@Nobody'"},
        {creature + "item: items/Axe", ":3: item: there is no asset or template 'items/Axe'"},
        {creature + "item: Wolf", ":3: item: 'Wolf' gives no ContentFixture::Item"},
        {creature + "item: { graph: { next: \"#X\" } }", ":3: graph.next: no ContentFixture::Node is named '#X'"},
        {creature + "onBitten: { call: Howl }", ":3: onBitten: Bad"},
        {"scale: 1\nscale: 2", ":2: scale: the key is repeated"},
        {"children:\n  - from: Bad", "Bad.template.yaml:2: from: the template 'Bad' contains itself"},
    };
    for (const auto& [text, expected] : cases) {
        // A fresh copy and a fresh app for each case keep one bad file from adding errors to the
        // next.
        auto withBadFile = files;
        withBadFile["Bad.template.yaml"] = text;
        TestApp app({.files = withBadFile});
        Resources::LoadEverything();
        // ElementsAre with a single matcher also fails on a second error, so a problem may not set
        // off further reports.
        EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr(expected))) << text;
    }
}

// Both ends belong to the range: 0, 1000, 0.1 and 4 pass without an error. Beyond them the value
// is clamped, as -1 becomes 0, and infinities go to the end on their side. Fields that a case
// leaves out keep their defaults, 3 and 1.
TEST(Content, ANumberOutsideItsDeclaredRangeIsOneErrorAndTakesTheNearerEnd) {
    struct Case {
        std::string fields;
        int size;
        float pace;
        int lastCubs;
        std::string error; // Empty for none.
    };
    const Case cases[] = {
        {"size: 0, pace: 4", 0, 4, 0, ""},
        {"size: 1000, pace: 0.1", 1000, 0.1f, 0, ""},
        {"size: 1000000000", 1000, 1, 0,
         "Pack.asset.yaml:1: size: 1000000000 is outside its range, 0 to 1000; 1000 is used"},
        {"size: -1", 0, 1, 0, "Pack.asset.yaml:1: size: -1 is outside its range, 0 to 1000; 0 is used"},
        {"pace: 0.09", 3, 0.1f, 0, ":1: pace: 0.09 is outside its range, 0.1 to 4; 0.1 is used"},
        {"pace: inf", 3, 4, 0, ":1: pace: inf is outside its range, 0.1 to 4; 4 is used"},
        {"pace: -inf", 3, 0.1f, 0, ":1: pace: -inf is outside its range, 0.1 to 4; 0.1 is used"},
        {"litters: [{ cubs: 2 }, { cubs: 99 }]", 3, 1, 12, ":1: litters[1].cubs: 99 is outside its range, 0 to 12"},
        // A value that is not a number at all keeps its default, and is reported once, as before.
        {"size: many", 3, 1, 0, ":1: size: expected a whole number, not 'many'"},
    };
    for (const Case& c : cases) {
        TestApp app({.files = {{"Pack.asset.yaml", "!ContentFixture::Pack { " + c.fields + " }"}}});
        const auto pack = Resources::Load<Pack>("Pack");
        EXPECT_EQ(pack->size, c.size) << c.fields;
        EXPECT_EQ(pack->pace, c.pace) << c.fields;
        // An empty list counts as 0, so cases without litters need no separate check.
        EXPECT_EQ(pack->litters.empty() ? 0 : pack->litters.back().cubs, c.lastCubs) << c.fields;
        if (c.error.empty())
            EXPECT_THAT(app.TakeErrors(), ElementsAre()) << c.fields;
        else
            EXPECT_THAT(app.TakeErrors(), ElementsAre(HasSubstr(c.error))) << c.fields;
    }
}

TEST(Content, AFieldsRuleIsReportedWhereContentBreaksItOrLeavesOutWhatItNeeds) {
    struct Case {
        std::map<std::string, std::string> files;
        int cubs;
        // In the order of the lines they name; an empty list demands that nothing is reported.
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {{{"Den.asset.yaml", "!ContentFixture::Den { litters: [{}], leader: Ada, cubs: 12 }"}}, 12, {}},
        {{{"Den.asset.yaml", "!ContentFixture::Den { litters: [], leader: Ada }"}},
         1,
         {"Den.asset.yaml:1: litters: is empty: the game needs at least one"}},
        // A list that must not be empty is reported also where it is left out; a default of another field is not.
        {{{"Den.asset.yaml", "!ContentFixture::Den {}"}}, 1, {"Den.asset.yaml:1: litters: is empty"}},
        {{{"Den.asset.yaml", "!ContentFixture::Den\nlitters: [{}]\nleader: ada\ncubs: 13\n"}},
         12,
         {"Den.asset.yaml:3: leader: 'ada' is not a name", "Den.asset.yaml:4: cubs: 13 is outside its range, 0 to 12"}},
        // What the base gives counts for the asset that starts from it.
        {{{"Base.asset.yaml", "!ContentFixture::Den { litters: [{}] }"}, {"Den.asset.yaml", "{ from: Base, cubs: 2 }"}},
         2,
         {}},
        // A rule that ties fields together is asked of the whole, and named at the line of what breaks it; where
        // the file does not write that, at the line of the nearest part of it that it does.
        {{{"Den.asset.yaml", "!ContentFixture::Den\nlitters:\n  - { cubs: 1 }\n  - { cubs: 5 }\ncubs: 2\n"}},
         2,
         {"Den.asset.yaml:4: litters[1].cubs: more than the den's 2"}},
        {{{"Base.asset.yaml", "!ContentFixture::Den { litters: [{ cubs: 5 }] }"},
          {"Den.asset.yaml", "# starts from the base\n{ from: Base, cubs: 2 }"}},
         2,
         {"Den.asset.yaml:2: litters[0].cubs: more than the den's 2"}},
    };
    for (const Case& c : cases) {
        TestApp app({.files = c.files});
        const auto den = Resources::Load<Den>("Den");
        ASSERT_TRUE(den);
        // The map is sorted by path and "Den" comes after "Base", so the last entry is the text of
        // the den under test.
        EXPECT_EQ(den->cubs, c.cubs) << c.files.rbegin()->second;
        std::vector<testing::Matcher<const std::string&>> expected;
        for (const std::string& error : c.errors)
            expected.push_back(HasSubstr(error));
        EXPECT_THAT(app.TakeErrors(), ElementsAreArray(expected)) << c.files.rbegin()->second;
    }
}

// Home passes although its canvas is on an inactive object. Notes holds just a comment and counts
// as empty, while Unlisted is equally empty but goes unreported because the project does not name
// it. The errors follow the project's order, with Blind last.
TEST(Content, ASceneThatTheProjectListsIsAProblemWhenEmptyOrWithNothingToShowItselfWith) {
    TestApp app(
        {.files = {{"project.yaml", "scenes: [Home, Blank, Notes, Blind]"},
                   // It may switch its canvas on.
                   {"Home.scene.yaml", "children: [{ name: Door, active: false, components: [!Engine::Canvas {}] }]"},
                   {"Blank.scene.yaml", ""},
                   {"Notes.scene.yaml", "# to do\n"},
                   {"Blind.scene.yaml", "children: [{ name: Door, children: [{ name: Knob }] }]"},
                   {"Unlisted.scene.yaml", ""}}});
    Resources::LoadEverything();
    EXPECT_THAT(app.TakeErrors(),
                ElementsAre(HasSubstr("Blank.scene.yaml:1: the scene 'Blank', which project.yaml lists, is empty"),
                            HasSubstr("Notes.scene.yaml:1: the scene 'Notes', which project.yaml lists, is empty"),
                            HasSubstr("Blind.scene.yaml:1: the scene 'Blind', which project.yaml lists, has neither a "
                                      "camera nor a canvas, so the game would show nothing of it")));
}

TEST(Content, AMissingFolderProjectOrFirstSceneRefusesToLaunch) {
    EXPECT_THROW(App({.contentFolder = "/no/such/folder"}), ContentError);
    EXPECT_THROW(App({.firstScene = "Nowhere"}), ContentError);

    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("pavro-content-{}", getpid());
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // app reads the folder.
    std::ofstream(folder / "Good.asset.yaml") << "!ContentFixture::Pack {}";
    // Written out instead of using EXPECT_THROW because the message has to name the missing path.
    try {
        const App app({.contentFolder = folder.string()});
        ADD_FAILURE() << "launched without a project.yaml";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr(fmt::format("There is no '{}'", (folder / "project.yaml").string())));
    }
    // With this one file added the same folder launches, so its absence was the sole cause; an
    // empty list of scenes is accepted.
    std::ofstream(folder / "project.yaml") << "scenes: []";
    EXPECT_NO_THROW(App({.contentFolder = folder.string()}));
    fs::remove_all(folder);
}

}
