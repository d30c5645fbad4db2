/*
 * Checks how addressed assets are loaded and released, how instances are numbered and how an items
 * pool hands out its items. The loading tests record callbacks as letters and compare them with
 * the handle's use count. The instance and pool tests call Restart between steps, so what they
 * expect afterwards has to come from the Store.
 */
#include "core/assets/IInstanceableScriptableObject.h"
#include "core/assets/SOItemsPool.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"

namespace PavroKit {

// Returns views into its own vectors, so a span from it is valid only as long as the vector is not
// changed or destroyed.
class SampleItemsPool final : public SOItemsPool<int> {
    ENGINE_TYPE(SampleItemsPool, SOItemsPool);

public:
    std::span<const int> SequentialItems() const override { return sequential; }
    std::span<const int> RandomItems() const override { return random; }

private:
    std::vector<int> sequential;
    std::vector<int> random;
};

ENGINE_DESCRIBE(SampleItemsPool) {
    ENGINE_FIELD(sequential);
    ENGINE_FIELD(random);
}

class SampleInstanceable final : public DataAsset, public IInstanceableScriptableObject {
    ENGINE_TYPE(SampleInstanceable, DataAsset);

public:
    int InstanceNumber() const override { return number; }
    void SetInstanceNumber(int value) override { number = value; }
    const std::string& InstanceID() const override { return instanceID; }
    void SetInstanceID(std::string value) override { instanceID = std::move(value); }
    const std::string& OriginalID() const override { return Name(); }
    bool IsInstance() const override { return isInstance; }
    void SetIsInstance(bool value) override { isInstance = value; }
    Ref<DataAsset> OriginalScriptableObject() const override { return original; }
    void SetOriginalScriptableObject(Ref<DataAsset> value) override { original = std::move(value); }

private:
    int number = 0;
    std::string instanceID;
    bool isInstance = false;
    Ref<DataAsset> original;
};

// Describes no fields, unlike the pool above: instance data comes in through the setters, not from
// the asset's text.
ENGINE_DESCRIBE(SampleInstanceable) {}

namespace {

using Engine::AssetAddress;
using Engine::AssetHandle;
using Engine::Resources;
using Testing::TestApp;

class AddressedAssets : public testing::Test {
protected:
    // Adds L for a loaded asset, 0 for a success callback with a null asset and F for a failure. A
    // load that is still pending adds nothing.
    void LoadAsync(const PavroAsset<ScriptableFloat>& reference) {
        reference.LoadAsync([this](Ref<ScriptableFloat> asset) { answers += asset ? "L" : "0"; },
                            [this] { answers += "F"; });
    }

    // Declared before coins, so it is built first and destroyed after it; the reference never
    // outlives the app.
    TestApp app{{.files = {{"Coins.asset.yaml", "!PavroKit::ScriptableFloat {}"}}}};
    PavroAsset<ScriptableFloat> coins{AssetAddress{"Coins"}};
    std::string answers;
};

TEST_F(AddressedAssets, ABlockingLoadIsHeldOnceButDoesNotCountAsLoaded) {
    EXPECT_TRUE(coins.Load());
    EXPECT_TRUE(coins.Load());
    // Answered without a step, because the blocking load already holds the asset; IsLoaded and
    // LoadedAsset still report nothing.
    LoadAsync(coins);
    EXPECT_EQ(answers, "L");
    EXPECT_FALSE(coins.IsLoaded());
    EXPECT_FALSE(coins.LoadedAsset());
    EXPECT_EQ(AssetHandle::UseCount({"Coins"}), 1);
    // One release undoes both loads, since the second did not add a use.
    coins.Release();
    EXPECT_EQ(AssetHandle::UseCount({"Coins"}), 0);
}

TEST_F(AddressedAssets, ReleaseCancelsAPendingLoadAndASecondCallJoinsOne) {
    LoadAsync(coins);
    // The first request is dropped for good. The two after it share one load, hence "LL" rather
    // than "LLL", one use and a single release.
    coins.Release();
    LoadAsync(coins);
    LoadAsync(coins);
    EXPECT_EQ(answers, "");
    app.Step();
    EXPECT_EQ(answers, "LL");
    EXPECT_TRUE(coins.LoadedAsset());
    EXPECT_EQ(AssetHandle::UseCount({"Coins"}), 1);
    coins.Release();
    EXPECT_FALSE(coins.IsLoaded());
}

TEST_F(AddressedAssets, FailuresAreAnswered) {
    const PavroAsset<ScriptableFloat> dangling(AssetAddress{"Nowhere"});
    // Covers a reference made from nothing, an empty address and an address without an asset.
    // Callers get an answer in all three cases, one null asset and two failures.
    LoadAsync({});
    LoadAsync(PavroAsset<ScriptableFloat>(AssetAddress{}));
    LoadAsync(dangling);
    app.Step();
    EXPECT_EQ(answers, "0FF");
    EXPECT_FALSE(dangling.IsLoaded());
    EXPECT_EQ(app.TakeErrors("Pavro Asset - Asset reference is null."), 1);
}

TEST(Instances, NumbersAreNeverHandedOutTwice) {
    TestApp app({.files = {{"Sword.asset.yaml", "!PavroKit::SampleInstanceable {}"}}});
    const auto create = [](int number) {
        return Resources::Load<SampleInstanceable>("Sword")->CreateInstance(number).As<SampleInstanceable>();
    };
    // A request for -1 takes the next free number, which is 1 for a fresh store.
    EXPECT_EQ(create(-1)->InstanceID(), "Sword_1");
    EXPECT_EQ(create(7)->InstanceID(), "Sword_7");
    app.Restart();

    const auto third = create(3);
    // Asking for 3 leaves the stored count at 7, the highest number handed out, so the next free
    // one is 8.
    EXPECT_EQ(Engine::Store::GetInt("SO_INTANCES_COUNT_Sword"), 7);
    EXPECT_TRUE(third->GetOrCreateInstance() == third);
    // An instance made from an instance still belongs to the first asset: it is Sword_8 and shares
    // the original.
    const auto eighth = third->CreateInstance().As<SampleInstanceable>();
    EXPECT_EQ(eighth->InstanceID(), "Sword_8");
    EXPECT_TRUE(eighth->OriginalScriptableObject() == third->OriginalScriptableObject());
}

TestApp::Options WithPool(const std::string& fields) {
    return {.files = {{"Barks.asset.yaml", "!PavroKit::SampleItemsPool { " + fields + " }"}}};
}

/// 0 for none.
int NextItem() {
    // Loads the pool anew on each call, because a restart may lie between two draws. As 0 means
    // none, the pools here must not hold a 0.
    const int* item = Resources::Load<SampleItemsPool>("Barks")->GetItem();
    return item ? *item : 0;
}

TEST(ItemsPool, GoesInOrderThenInCyclesWithoutRepeatsAcrossRestarts) {
    TestApp app(WithPool("sequential: [1, 2], random: [3, 4, 5]"));
    std::vector<int> items;
    for (int i = 0; i < 20; ++i) {
        items.push_back(NextItem());
        // Restarting after each draw forces the position in both lists to come from saved data.
        app.Restart();
    }
    EXPECT_EQ(std::vector(items.begin(), items.begin() + 2), (std::vector{1, 2}));
    // The last item of a cycle counts as the first of the next.
    for (auto cycle = items.begin() + 2; items.end() - cycle >= 3; cycle += 2)
        EXPECT_EQ(std::set(cycle, cycle + 3), (std::set{3, 4, 5}));
    // Counts draws from both lists, 2 in order and 18 at random.
    EXPECT_EQ(Engine::Store::GetInt("SO_ITEMS_POOL_Barks_USED_ITEMS_COUNT"), 20);

    // Has to remove each key the pool wrote, or the order would not start again at 1.
    Resources::Load<SampleItemsPool>("Barks")->ResetSavedData();
    EXPECT_TRUE(Engine::Store::Keys().empty());
    EXPECT_EQ(NextItem(), 1);
}

TEST(ItemsPool, CopesWithShortAndShortenedLists) {
    // Without a random list, nothing follows the ordered items. A list of one repeats its item, as
    // there is no other to choose. In ",x,0,9" only index 0 fits a list of two: 3 counts as used,
    // so 4 comes next, and then 3 and 4 in the new cycle.
    const struct {
        std::string fields, storedIndices;
        std::vector<int> items;
    } cases[]{
        {"sequential: [1]", "", {1, 0, 0}},
        {"random: [3]", "", {3, 3, 3}},
        {"random: [3]", ",0,2", {3, 3}},
        {"random: [3, 4]", ",x,0,9", {4, 3, 4}},
    };
    for (const auto& [fields, storedIndices, items] : cases) {
        TestApp app(WithPool(fields));
        Engine::Store::SetString("SO_ITEMS_POOL_Barks_RANDOM_LIST_USED_INDECIES", storedIndices);
        // Makes the text written above look like the save of an earlier launch.
        app.Restart();
        for (const int item : items)
            EXPECT_EQ(NextItem(), item) << fields << storedIndices;
    }
}

}
}
