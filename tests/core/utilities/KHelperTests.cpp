/*
 * Covers the general helpers: numbers to text and back, random orders, angles and curves, searches
 * in a hierarchy, the device id, and lookups of described fields. Most checks are tables of input
 * and expected output. Tests that expect logged errors, spawn objects or use the store run inside
 * a TestApp.
 */
#include "core/saving/DataResetter.h"
#include "core/utilities/Extentions.h"
#include "core/utilities/KBezier.h"
#include "core/utilities/TypeExtentions.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"

namespace PavroKit {
namespace {

using Testing::TestApp;

TEST(KHelper, CompactNumbersAreCutExactlyFromAThousandUp) {
    // Below a thousand a number is rounded to two decimals, so 999.999 gives 1000 without a
    // suffix. From a thousand up the digits are cut instead, so 1999 stays at 1.99K. Negative
    // numbers are never shortened.
    const std::pair<float, std::string_view> cases[]{
        {0, "0"},           {12.345f, "12.35"}, {999.999f, "1000"}, {-5000, "-5000"},    {1050, "1.05K"},
        {1150, "1.15K"},    {1999, "1.99K"},    {1500, "1.5K"},     {999999, "999.99K"}, {1e6f, "1M"},
        {2345678, "2.34M"}, {2.5e9f, "2.5B"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(KHelper::CompactNumberString(number), text);
}

TEST(KHelper, Ordinals) {
    // Each text is both input and answer, since stoi stops at the first letter. The teens take th,
    // also after a hundred, and a negative number gets no suffix.
    for (const std::string text :
         {"0th", "1st", "2nd", "3rd", "4th", "11th", "13th", "22nd", "101st", "111th", "112th", "-1"})
        EXPECT_EQ(KHelper::NumberToPosition(std::stoi(text)), text);
}

TEST(KHelper, IntListsGoToTextAndBack) {
    TestApp app;
    const std::vector numbers{4, -8, 15};
    EXPECT_EQ(KHelper::ConvertIntListToString(numbers, ", "), "4, -8, 15");
    EXPECT_EQ(KHelper::ConverStringToIntList("4, -8, 15", ", "), numbers);
    EXPECT_EQ(KHelper::ConverStringToIntList("4;?;8;x", ";"), (std::vector{4, 8}));
    // Two pieces can't be read, but the call logs a single error and keeps the rest in order.
    EXPECT_EQ(app.TakeErrors("not a whole number"), 1);
}

TEST(KHelper, RandomOrdersLoseNothingAndReachEveryPermutation) {
    TestApp app;
    std::set<std::vector<int>> picked, shuffled;
    // The upper bound is excluded, so both sides order 2, 3 and 4, which gives 3! = 6 results.
    // With fair draws, the chance that a hundred rounds miss one is far below one in a million.
    for (int i = 0; i < 100; ++i) {
        picked.insert(KHelper::RandomizeWithoutRepeat(2, 5));
        std::vector list{2, 3, 4};
        KHelper::ShuffleList(list);
        shuffled.insert(list);
    }
    EXPECT_EQ(picked.size(), 6u);
    EXPECT_EQ(picked, shuffled);
    EXPECT_EQ(KHelper::RandomizeWithoutRepeat(0, 9, 2).size(), 2u);
    // Only 0 and 1 lie in the range, so a request for three gets both of them and an error.
    EXPECT_EQ(KHelper::RandomizeWithoutRepeat(0, 2, 3).size(), 2u);
    EXPECT_EQ(app.TakeErrors("distinct numbers"), 1);
}

TEST(KHelper, Geometry) {
    EXPECT_EQ(KHelper::ClampAngle(370, 0, 90), 10);
    // Adds a full turn and keeps the sign: -400 + 360 = -40.
    EXPECT_EQ(KHelper::GetContainedAngle(-400), -40);
    // Unlike the % operator, which gives -2 here, the result isn't negative.
    EXPECT_EQ(KHelper::Mod(-7, 5), 3);

    // The circle sits at (5, 0) with radius 3 and is seen from the origin. The tangents are 4
    // long, a 3-4-5 triangle, so they touch at 4 * 4/5 = 3.2 and 4 * 3/5 = 2.4 on either side.
    const auto [a, b, found] = KHelper::TangentPointsToCircle({5, 0}, 3, {0, 0});
    EXPECT_TRUE(found && Math::Approximately(a, Vec2(3.2f, -2.4f)) && Math::Approximately(b, Vec2(3.2f, 2.4f)));
    // The origin lies inside this circle, so there is no tangent.
    EXPECT_FALSE(KHelper::TangentPointsToCircle({1, 0}, 3, {0, 0}).found);

    const auto arc = [](float t) { return KBezier::GetPointOnQuadraticCurve(t, {1, 0, 0}, {2, 4, 0}, {3, 0, 0}); };
    // Halfway, the three points weigh 1/4, 1/2 and 1/4, so y is 4 / 2 = 2.
    EXPECT_EQ(arc(0.5f), Vec3(2, 2, 0));
    // The parameter is held between 0 and 1, and NaN counts as 0.
    EXPECT_EQ(arc(1.5f), arc(1));
    EXPECT_EQ(arc(NAN), arc(0));
}

TEST(KHelper, SearchesAHierarchy) {
    TestApp app;
    const auto root = app.Spawn(R"(
children:
  - { name: Arm, position: [3, 0, 0], components: [!PavroKit::DataResetter {}], children: [{ name: Hand }] }
  - { name: Leg, position: [-3, 0, 0], components: [!PavroKit::DataResetter {}] }
  - { name: Hand, components: [!PavroKit::DataResetter {}] }
)");
    std::unordered_map<std::string, Ref<SceneObject>> byName;
    KHelper::FillDictionaryWithHierarchy(root, byName);
    // Two objects are called Hand. The one below Arm holds the name, and the clash is logged.
    EXPECT_EQ(byName["Hand"]->Parent()->Name(), "Arm");
    EXPECT_EQ(app.TakeErrors("used twice"), 1);

    const auto components = root->GetComponentsInChildren<DataResetter>();
    EXPECT_EQ(KHelper::GetClosesetObject(components, {})->Name(), "Hand");
    // With 2 as the least distance, the Hand at the origin no longer counts. Arm and Leg are both
    // 3 away, and the earlier in the list wins.
    EXPECT_EQ(KHelper::GetClosesetObject(components, {}, 2)->Name(), "Arm");
    EXPECT_TRUE(KHelper::ExtractClass<DataResetter>(byName["Leg"]) == components[1]);
}

TEST(KHelper, TheDeviceIdIsMadeOncePerInstallation) {
    std::string id;
    {
        // The block ends this app before another starts, while the id outside it stays for the
        // comparison.
        TestApp app;
        id = KHelper::GetDeviceId();
        app.Restart();
        EXPECT_EQ(Engine::Store::GetString("PAVRO_KIT_KHELPER_DEVICE_ID"), id);
        EXPECT_EQ(KHelper::GetDeviceId(true), id);
    }
    // A new TestApp has a store of its own, so an id has to be made again.
    TestApp otherInstallation;
    EXPECT_NE(KHelper::GetDeviceId(), id);
}

TEST(Extentions, SplitKeepsEmptyPiecesExceptATrailingOne) {
    const std::pair<std::string_view, std::vector<std::string>> cases[]{
        {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"a,", {"a"}}, {",", {""}}, {"", {}}};
    std::vector<std::string> pieces;
    for (const auto& [text, expected] : cases) {
        // The same vector is passed each time, so pieces left from the row before would show up as
        // extra entries.
        StringExtentions::SplitNonAlloc(text, ',', pieces);
        EXPECT_EQ(pieces, expected) << text;
    }
}

TEST(Extentions, TenthsRoundHalfToEven) {
    // Scaled by ten these are 2.5, 3.5 and -2.5, each halfway, so each goes to the even neighbour.
    EXPECT_EQ(Vector3Extentions::RoundToIntOf10({0.25f, 0.35f, -0.25f}), Engine::Vec3Int(2, 4, -2));
}

TEST(Extentions, FieldsAreFoundUpTheChainOfBases) {
    const Engine::Type& type = Engine::TypeOf<ScriptableFloat>();
    EXPECT_EQ(TypeExtentions::GetFieldsUnambiguous(type).front()->name, "allowNegativeValues");
    EXPECT_FALSE(FieldInfoExtentions::IsList(*TypeExtentions::GetFieldUnambiguous(type, "oldId")));
    EXPECT_TRUE(FieldInfoExtentions::IsList(Engine::TypeOf<DataResetter>().DeclaredFields().front()));
    EXPECT_EQ(KHelper::GetNiceTypeName(typeid(PavroAdvancedFloat)), "Pavro Advanced Float");
    EXPECT_EQ(KHelper::GetNiceTypeName(typeid(ScriptableFloat)), "ScriptableFloat");
}

}
}
