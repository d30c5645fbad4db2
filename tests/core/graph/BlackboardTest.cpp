/*
 * Exercises blackboards through a User actor that is spawned from YAML and then bound, which
 * connects its getters, setter and conditions to its internal, exposed and external blackboards.
 * Reads, writes and conditions go through one BlackboardCollection, which looks properties up by
 * target and name. Failed reads return a default and often log an error, so tests check both the
 * value and the errors taken from the app. The last two tests need no app: they edit bare
 * blackboards, checking names, IDs and the copying of exposed properties.
 */
#include "core/graph/blackboard/BlackboardUtilities.h"
#include "core/graph/blackboard/ExternalBlackboard.h"
#include "core/graph/conditions/PropertyConditions.h"
#include "core/graph/references/BlackboardSetters.h"
#include "core/settings/PavroSettings.h"
#include "engine/math/Hash.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using Engine::StringHash;
using Testing::TestApp;

namespace GraphTests {

/// Stands where an agent would: it owns the blackboards, and the fields that a node would have.
class User final : public PavroActor {
    ENGINE_TYPE(User, PavroActor);

public:
    // Must run after the fields are loaded, and again on every clone, because the links set here
    // are not copied. The exposed blackboard is initialized first since the internal one takes its
    // values from it: Range is 2 in the blackboard but reads as 5.
    void Bind() {
        exposed.Initialize();
        blackboard.Initialize(&exposed);
        collection.SetDependencies(this);
        collection.SetInternalBlackboard(&blackboard);
        // The order of the list matters. Both assets have a Speed, and an external lookup returns
        // the 10 of the first one added.
        for (const auto& external : externals)
            collection.AddExternalBlackboard(external->Blackboard());
        // The fold calls Initialize on each field in turn. A getter added to this class must be
        // listed here too, or reading it gives only its default and an error.
        [this](auto&... fields) { (fields.Initialize(&collection), ...); }(number, dynamic, text, actor, setter, list);
        conditions.SetDependencies(this, &collection);
    }

    GraphBlackboard blackboard;
    ExposedBrainBlackboard exposed;
    std::vector<Ref<ExternalBlackboard>> externals;
    // The defaults -1 and 7 differ from the values stored in the blackboards, so a failed read
    // cannot pass for a real one.
    BlackboardFloatGetter number{-1};
    BlackboardDynamicIntGetter dynamic{7};
    BlackboardStringGetter text;
    BlackboardActorGetter actor;
    BlackboardFloatSetter setter;
    BlackboardSystemObjectGetterOf<std::vector<int>> list;
    BlackboardConditionsGroup conditions;

    // Left out of the description below, so it is neither loaded nor filled from YAML; Bind alone
    // sets it up.
    BlackboardCollection collection;
};

ENGINE_DESCRIBE(User) {
    ENGINE_FIELD(blackboard);
    ENGINE_FIELD(exposed);
    ENGINE_FIELD(externals);
    ENGINE_FIELD(number);
    ENGINE_FIELD(dynamic);
    ENGINE_FIELD(text);
    ENGINE_FIELD(actor);
    ENGINE_FIELD(setter);
    ENGINE_FIELD(list);
    ENGINE_FIELD(conditions);
}

class Blackboards : public testing::Test {
protected:
    // The text in fields is pasted in at the indentation of the component's own keys, so a second
    // field has to start with a line break and four spaces. Braces meant for YAML are doubled
    // because the text passes through fmt::format.
    Ref<User> Spawn(std::string_view fields) {
        const auto user = app.Spawn<User>(fmt::format(R"(
components:
  - !GraphTests::User
    blackboard:
      floatProperties: {{ Speed: 3, Range: {{ value: 2, expose: true }}, Lost: {{ value: 1, expose: true }} }}
      advancedFloatProperties: {{ Damage: 2.5 }}
      stringProperties: {{ Motto: a text too long to fit inside a string object }}
      boolProperties: {{ Angry: true }}
      systemObjectProperties: {{ Targets: ~ }}
    exposed: {{ floatProperties: {{ Range: 5 }} }}
    externals: [First, Second]
    {})",
                                                      fields));
        user->Bind();
        return user;
    }

    // The fixture, and so the app, is built anew for each test, which keeps writes to the First
    // and Second assets from reaching another test. Within one test, all Users share those two
    // assets.
    TestApp app{{.files = {{"First.asset.yaml", R"(!PavroKit::ExternalBlackboard
blackboard: { floatProperties: { Speed: 10 }, actorProperties: { Target Actor: ~ } })"},
                           {"Second.asset.yaml", R"(!PavroKit::ExternalBlackboard
blackboard: { floatProperties: { Speed: 20, Wind: 30 } })"},
                           {"Pavro Settings/Blackboards.asset.yaml",
                            "!PavroKit::ExternalBlackboardsSettings { externalBlackboards: [First, Second] }"}},
                 .hooks = {&PavroSettings::Initialize, &ExternalBlackboardsSettings::Initialize}}};
};

TEST_F(Blackboards, AGetterReadsFromWhereItIsTold) {
    // Internal lookups never reach the externals, while "any" tries the internal blackboard first:
    // Speed gives 3, but Wind gives 30. Lost fails because it is marked as exposed and has no
    // counterpart in the exposed blackboard, and Damage fails because it is an advanced float. A
    // default written in the getter silences the error. In the long form a valid internal ID beats
    // the name, so ID 0 reads Speed although the name says Range; an unknown ID such as 99 falls
    // back to the name.
    const struct {
        const char* getter;
        float value;
        std::size_t errors = 0;
    } cases[] = {
        {"4", 4},
        {"{ internal: Speed }", 3},
        {"{ any: Speed }", 3},
        {"{ external: Speed }", 10},
        {"{ any: Wind }", 30},
        {"{ internal: Range }", 5},
        {"{ internal: Lost }", -1, 1},
        {"{ internal: Damage }", -1, 1},
        {"{ internal: Wind, default: 8 }", 8},
        {"{ secondary: Speed }", -1, 2},
        {"{ internal: Speed, defualt: 8 }", 3, 1},
        {"{ targetBlackboard: Internal, blackboardPropertyName: Range, internalBlackboardPropertyID: 0 }", 3},
        {"{ targetBlackboard: Internal, blackboardPropertyName: Speed, internalBlackboardPropertyID: 99 }", 3},
        {"{ targetBlackboard: External, blackboardPropertyName: Wind, internalBlackboardPropertyID: 0 }", 30},
        {"{ blackboardPropertyName: Speed }", -1},
    };
    for (const auto& [getter, value, errors] : cases) {
        EXPECT_EQ(Spawn(fmt::format("number: {}", getter))->number.Value(), value) << getter;
        // Errors are taken after every case so that they do not count towards the next one.
        EXPECT_EQ(app.TakeErrors().size(), errors) << getter;
    }
}

TEST_F(Blackboards, DynamicAndActorGettersHaveTheirOwnForms) {
    EXPECT_EQ(Spawn("dynamic: 3")->dynamic.Value(), 3);
    // Halves round to the even neighbour: 3.5 becomes 4 here, and the 2.5 of Damage becomes 2
    // below.
    EXPECT_EQ(Spawn("dynamic: { advanced: 3.5 }")->dynamic.Value(), 4);
    EXPECT_EQ(Spawn("dynamic: { advanced: { internal: Damage } }")->dynamic.Value(), 2);
    // The type alone names no source, so the default remains.
    EXPECT_EQ(Spawn("dynamic: { intType: PavroAdavncedFloat }")->dynamic.Value(), 7);

    const auto user = Spawn("actor: self");
    EXPECT_EQ(user->actor.Value(), user);
}

TEST_F(Blackboards, AWriteIsSeenByEveryReaderAndRaisesNothing) {
    const auto writer = Spawn("setter: { external: Wind }");
    const auto reader = Spawn("number: { external: Wind }");
    // The property has to be looked up before Property() can be dereferenced on the next line.
    reader->number.CacheProperty();
    ExposableProperty& wind = *reader->number.Property();
    int signals = 0;
    // The second pass enables the signal again, which discards the listener added in the first, so
    // one signal raises the count by 1 and not 2.
    for (int i = 0; i < 2; ++i) {
        wind.EnableValueChangeSignal();
        wind.OnValueChange()->Add([&] { ++signals; });
    }

    // The writer and the reader are different actors that meet in the shared asset. Setting a
    // value stays silent; listeners hear of it only through an explicit SignalValueChange.
    writer->setter.SetValue(31);
    EXPECT_EQ(reader->number.Value(), 31);
    EXPECT_EQ(writer->setter.Value(), 31);
    EXPECT_EQ(signals, 0);
    wind.SignalValueChange();
    EXPECT_EQ(signals, 1) << "enabling drops the earlier listener";
}

TEST_F(Blackboards, TheSecondaryTargetTouchesOnlyTheBranchBlackboard) {
    const auto user = Spawn("number: { secondary: Speed }\n    setter: { secondary: Speed }");
    SecondaryBlackboard branch;
    user->number.SetSecondaryBlackboard(&branch);
    user->setter.SetSecondaryBlackboard(&branch);

    // An int named Speed does not satisfy a float getter, so the read fails with the default.
    branch.SetIntProperty(StringHash("Speed"), 1);
    EXPECT_EQ(user->number.Value(), -1);
    EXPECT_EQ(app.TakeErrors("Couldn't find a property with the given name Speed"), 1);

    // The setter makes the missing float in the branch, and the internal Speed keeps its 3.
    user->setter.SetValue(6);
    EXPECT_EQ(user->number.Value(), 6);
    EXPECT_EQ(user->blackboard.TryGetFloatProperty(StringHash("Speed"), -1)->value, 3);
}

TEST_F(Blackboards, APlainObjectIsReadOnlyAsWhatItIs) {
    const auto user = Spawn("list: { internal: Targets }");
    // The reference stays bound to the stored value, so each assignment below is what the getter
    // sees next.
    PlainObject& targets = user->blackboard.TryGetSystemObjectProperty(StringHash("Targets"))->value;
    targets = PlainObject::Box(std::string("no list"));
    // A boxed object of another type reads as an empty list.
    EXPECT_TRUE(user->list.Value().empty());
    targets = PlainObject::Box(std::vector{1, 2});
    EXPECT_EQ(user->list.Value().size(), 2u);
}

TEST_F(Blackboards, ACloneHasItsOwnValuesAndIsUselessUntilBound) {
    const auto original = Spawn("dynamic: { advanced: { internal: Damage } }");
    EXPECT_EQ(original->dynamic.Value(), 2);

    const auto copy = Engine::Clone(original);
    // The clone has its fields but no links, so its getter falls back to its default 7 and reports
    // an error, and its blackboard finds nothing.
    EXPECT_EQ(copy->dynamic.Value(), 7);
    EXPECT_EQ(app.TakeErrors("Getter is not initialized"), 1);
    EXPECT_FALSE(copy->blackboard.TryGetFloatProperty(StringHash("Speed")));
    EXPECT_EQ(app.TakeErrors("Blackboard isn't initialized"), 1);

    copy->Bind();
    // Writing through the clone's handle leaves the original at 2.5, so the advanced float behind
    // the handle is copied and not shared.
    copy->blackboard.TryGetAdvancedFloatProperty(StringHash("Damage"))->value->SetValue(9);
    EXPECT_EQ(copy->dynamic.Value(), 9);
    EXPECT_EQ(original->dynamic.Value(), 2);
}

TEST_F(Blackboards, ReadingAndWritingAllocateNothing) {
    const auto user = Spawn("number: { internal: Range }\n    text: { any: Motto }\n    setter: { internal: Range }");
    // Counting starts after the spawn, since loading allocates. Motto is too long for a string's
    // inline buffer, so returning it by copy would show up as an allocation.
    const Testing::AllocationCounter allocations;
    user->setter.SetValue(user->number.Value() + static_cast<float>(user->text.Value().size()));
    EXPECT_EQ(allocations.Count(), 0u);
    // 5 from Range plus the 45 characters of Motto gives 50.
    EXPECT_GT(user->number.Value(), 40);
}

TEST_F(Blackboards, EditingIsRefusedWhileTheGameRuns) {
    GraphBlackboard& blackboard = Spawn("")->blackboard;
    std::string name;
    EXPECT_FALSE(blackboard.AddProperty(typeid(float), "Speed", name));
    EXPECT_FALSE(blackboard.RenameProperty(*blackboard.TryGetFloatProperty(StringHash("Speed")), "Pace"));
    blackboard.RemoveProperty(typeid(float), "Speed");
    blackboard.RemoveAllProperties();
    // Each of the four edits is refused with its own error, and the three floats Speed, Range and
    // Lost are still there.
    EXPECT_EQ(app.TakeErrors("properties during runtime is not supported."), 4);
    EXPECT_EQ(blackboard.GetPropertiesCountOfType(typeid(float)), 3);
}

TEST_F(Blackboards, AConditionsGroupNeedsAllAnyOrNone) {
    const std::string yes = "!PavroKit::BlackboardBoolCondition { target: { internal: Angry }, targetState: true }";
    // 1 is never greater than 2, so this condition fails whatever the blackboards hold.
    const std::string no = "!PavroKit::BlackboardIntCondition { targetInt: 1, value: 2, relation: GreaterThan }";
    // An empty "Any" group holds, although no child is satisfied.
    const struct {
        const char* requirement;
        std::string children;
        bool holds;
    } cases[] = {{"All", yes + "," + yes, true},
                 {"All", yes + "," + no, false},
                 {"Any", no + "," + yes, true},
                 {"Any", no, false},
                 {"Any", "", true},
                 {"None", no, true},
                 {"None", no + "," + yes, false}};
    for (const auto& [requirement, children, holds] : cases) {
        const auto user = Spawn(
            fmt::format("conditions: {{ satisfactionRequirement: {}, conditions: [{}] }}", requirement, children));
        // A group that was never activated refuses to answer, even when its children would hold.
        EXPECT_FALSE(user->conditions.Check());
        EXPECT_EQ(app.TakeErrors("Condition isn't initialized"), 1);

        // The copy keeps the dependencies set by Bind, and it can still be checked after
        // Deactivate.
        BlackboardConditionsGroup copy = user->conditions;
        copy.Activate();
        copy.Deactivate();
        EXPECT_EQ(copy.Check(), holds) << requirement << children;
    }
}

TEST_F(Blackboards, ADistanceConditionMeasuresFromItsPresentUser) {
    const auto user = Spawn(R"(conditions:
      - !PavroKit::BlackboardDistanceToActorCondition
        { target: { external: Target Actor }, targetDistance: { internal: Range }, relation: LessThan })");
    user->conditions.Activate();
    // The actor property is still empty, which fails the condition with an error.
    EXPECT_FALSE(user->conditions.Check());
    EXPECT_EQ(app.TakeErrors("Target is null"), 1);

    const auto target = Spawn("");
    // Set after Activate and still seen by the next check, so the target is read anew each time,
    // unlike the distance.
    user->externals[0]->TryGetActorProperty(StringHash("Target Actor"))->value = target;
    user->exposed.TryGetFloatProperty(StringHash("Range"))->value = 100; // Too late: it was read once.
    target->Owner()->SetPosition({0, 0, 4.99f});
    EXPECT_TRUE(user->conditions.Check());
    // The distance is now exactly 5 (3, 4, 5), and LessThan is strict.
    target->Owner()->SetPosition({0, 3, 4});
    EXPECT_FALSE(user->conditions.Check());

    // The target now measures to itself, a distance of 0.
    user->conditions.SetDependencies(target, &target->collection);
    EXPECT_TRUE(user->conditions.Check());
    user->conditions.SetDependencies(nullptr, &target->collection);
    EXPECT_FALSE(user->conditions.Check());
    EXPECT_EQ(app.TakeErrors("no actor"), 1);
}

TEST(BlackboardEditing, NamesStayUniqueAcrossKindsAndIDsAreNeverReused) {
    GraphBlackboard blackboard;
    std::string name;
    // The surrounding spaces are trimmed before the name is compared or stored.
    EXPECT_EQ(blackboard.AddProperty(typeid(float), " Speed ", name)->name, "Speed");
    ExposableProperty& second = *blackboard.AddProperty(typeid(bool), "Speed", name);
    EXPECT_EQ(blackboard.AddProperty(typeid(int), "Speed", name)->name, "Speed (2)");
    // The bool already bears "Speed (1)". Its own name is no clash, so it gets the same one back
    // instead of moving on to "(3)".
    EXPECT_EQ(blackboard.RenameProperty(second, "Speed"), "Speed (1)");
    // An unsupported type yields nothing and uses up no ID.
    EXPECT_FALSE(blackboard.AddProperty(typeid(double), "Other", name));

    blackboard.RemoveAllProperties();
    // IDs 0 to 2 went to the removed properties, and the count goes on from there. Ending at 14
    // means eleven supported types.
    int id = 3;
    for (const std::type_index type : GraphBlackboard::SupportedTypes())
        EXPECT_EQ(blackboard.AddProperty(type, "Any", name)->ID(), id++);
    EXPECT_EQ(id, 14);
}

TEST(BlackboardEditing, ExposedCopiesFollowTheBrainButKeepTheirValues) {
    GraphBlackboard brain;
    ExposedBrainBlackboard holder;
    // Returns whether the refresh changed anything.
    const auto refresh = [&] { return BlackboardUtilities::RefreshExposedProperties(brain, holder); };
    std::string name;
    brain.AddProperty(typeid(PlainObject), "Plain", name)->expose = true;
    brain.AddProperty(typeid(AdvancedFloatHandle), "Damage", name)->expose = true;
    auto& source = *brain.GetAllPropertiesOfGenericType<AdvancedFloatHandle>()->front();
    source.value->SetValue(4);

    EXPECT_TRUE(refresh());
    // A plain object is not copied even when it is marked as exposed.
    EXPECT_EQ(holder.GetPropertiesCountOfType(typeid(PlainObject)), 0);
    const auto& copy = *holder.GetAllPropertiesOfGenericType<AdvancedFloatHandle>()->at(0);
    source.value->SetValue(5);
    source.name = "Harm";
    source.tooltip = "How much";
    // One refresh brings over a single difference: first the name, so the tooltip is still empty
    // here, then the tooltip in the next. Callers have to repeat it until it returns false.
    EXPECT_TRUE(refresh());
    EXPECT_EQ(copy.name + copy.tooltip, "Harm");
    EXPECT_TRUE(refresh());
    EXPECT_FALSE(refresh());
    // The source went on to 5, but an existing copy keeps the value it was made with.
    EXPECT_EQ(copy.value->Value(), 4);

    source.expose = false;
    // The copy is removed here, so the reference to it must not be used any more.
    EXPECT_TRUE(refresh());
    EXPECT_EQ(holder.GetPropertiesCountOfType(typeid(AdvancedFloatHandle)), 0);
}

}
