/*
 * Follows loot from its drop through throw, landing and claim to the reward, and checks that the
 * amount is paid once or not at all. Loot dropped with an animation spends time in the air; loot
 * dropped without one lands without a throw. A claimed piece flies to a collector and pays on
 * arrival, and until then the saved game records it as owed, so that a later launch can pay it.
 * The tests move time by hand and compare balances with the starting 100 Coins and 10 Gems, except
 * where a test overrides Coins.
 */
#include "combat/health/HealthKit.h"
#include "combat/inventory/Inventory.h"
#include "core/saving/PavroSaveSystem.h"
#include "economy/Wallet.h"
#include "economy/loot/LootCollectorModule.h"
#include "economy/loot/LootData.h"
#include "economy/loot/LootHandler.h"
#include "economy/loot/LootSource.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/AllocationCounter.h"

using namespace PavroKit;
using namespace PavroKit::Loot;
using namespace Testing;
using Engine::Resources;

namespace {

// Out of a collector's own reach when it stands at the origin, so loot here stays down until a
// test claims it.
constexpr Vec3 faraway{10, 1, 0};

// The ground's top is at height 0 and spans 15 units each way from the origin; a drop at x = 50
// has no loot area under it. The kinds cover the reward types: Tax takes the 30 of its equation
// rather than the plain 1, and Potion's 2.5 ends as 2 in the inventory. The enemy's table has a
// sure layer of 3 coins, a sure layer with nothing in it and a gem layer that can't come up.
TestApp::Options WithLoot() {
    const auto kind = [](std::string_view fields) {
        return fmt::format("!PavroKit::Loot::LootData {{ lootPrefab: Pickup, {} }}", fields);
    };
    return WithWallet(
        {.files = {{"project.yaml", "{ scenes: [Field], layers: [Default, Loot], navigationAreas: [Walkable, Loot] }"},
                   {"Field.scene.yaml", R"(
children:
  - position: [0, -0.5, 0]
    components: [!Engine::BoxCollider { size: [30, 1, 30] }, !Engine::NavSurface { areas: [Walkable, Loot] }]
)"},
                   {"Pickup.template.yaml",
                    "{ layer: Loot, components: [!Engine::SphereCollider { isTrigger: true }] }"},
                   {"Potion.asset.yaml", "!PavroKit::RPG::StorableScriptableObject {}"},
                   {"loot/Coin.asset.yaml", kind("scriptableFloatChange: [Consumables/Coins, 1]")},
                   {"loot/Gem.asset.yaml", kind("scriptableFloatChange: [Consumables/Gems, 1]")},
                   {"loot/Empty.asset.yaml", kind("")},
                   {"loot/Potion.asset.yaml",
                    kind("rewardType: AddToInventory, item: Potion, scriptableFloatChange: { changeAmount: 2.5 }")},
                   {"loot/Tax.asset.yaml", kind(R"(rewardType: SubtractFromScriptableFloat, useChangeEquation: true,
  scriptableFloatChange: [Consumables/Coins, 1],
  scriptableFloatChangeEquation: { equationInput: Consumables/Gems, changeAmount: 30 })")},
                   {"loot/Reset.asset.yaml",
                    kind("rewardType: SetScriptableFloat, scriptableFloatChange: [Consumables/Gems, 3]")},
                   {"Toss.asset.yaml",
                    "!PavroKit::Loot::DropLootAnimationData { bounceCurve: [[0, 0], [0.5, 1], [1, 0]] }"},
                   {"Enemy.template.yaml", R"(
components:
  - !PavroKit::Healthies::Healthy {}
  - !PavroKit::Loot::HealthyLootSource
    dropLootAnimationData: Toss
    layersData:
      layers:
        - { probability: 1, items: [{ lootData: loot/Coin, amount: 3 }] }
        - { probability: 1 }
        - { probability: 0, items: [{ lootData: loot/Gem, amount: 1 }] }
)"}},
         .hooks = {{Engine::StartupPhase::AfterFirstScene, &LootHandler::Initialize}}});
}

// The tests compare loaded kinds with what the handler returns, which relies on a path giving the
// same object each time.
Ref<LootData> Kind(std::string_view name) {
    return Resources::Load<LootData>(fmt::format("loot/{}", name));
}

Ref<DropLootAnimationData> Toss() {
    return Resources::Load<DropLootAnimationData>("Toss");
}

// The extra fields are placed inside the module's braces, and an empty string leaves a trailing
// comma, which YAML accepts. The collection point is the collector's own object, so destroying it
// removes the whole collector.
Ref<LootCollectorModule> SpawnCollector(TestApp& app, std::string_view fields = "") {
    return app
        .Spawn<PavroActor>(fmt::format(R"(
components:
  - !PavroKit::RPG::Inventory {{}}
  - !PavroKit::PavroActor
    modules: [!PavroKit::LootCollectorModule {{ collectionPoint: "@", lootLayers: Loot, {} }}]
)",
                                       fields))
        ->GetModule<LootCollectorModule>();
}

}

TEST(Loot, IsThrownThenBouncesToRestOnTheLootArea) {
    TestApp app(WithLoot());
    int rested = 0;
    LootHandler::OnLootColliderDropped().Add([&] { ++rested; });
    const auto coin = LootHandler::DropLoot(Kind("Coin"), faraway, Toss());
    const auto stranded = LootHandler::DropLoot(Kind("Coin"), Vec3(50, 1, 0), Toss());
    EXPECT_FALSE(coin->Owner()->IsActiveSelf());

    app.RunFor(0.4f);
    EXPECT_GT(coin->Owner()->Position().y, 3);
    EXPECT_FALSE(coin->IsEnabled());
    // At 1.05 the coin is enabled while still bouncing; by 1.45 both pieces have reported rest.
    app.RunFor(0.65f);
    EXPECT_TRUE(coin->IsEnabled());
    EXPECT_EQ(rested, 0);

    app.RunFor(0.4f);
    EXPECT_EQ(rested, 2);
    EXPECT_NEAR(coin->Owner()->Position().y, 0, 0.25f);
    EXPECT_LT(glm::distance(coin->Owner()->Position(), faraway), 2);
    // With no loot area to land on, it ends where it was dropped, yet still counts as rested.
    EXPECT_EQ(stranded->Owner()->Position(), Vec3(50, 1, 0));
}

TEST(Loot, ADeathDropsItsTableEvenWhenTheBodyGoesAtOnce) {
    TestApp app(WithLoot());
    SpawnCollector(app);
    const auto enemy = SpawnHealthy(app, "from: Enemy");
    enemy->TakeDamage(Hit(1e6));
    // The body goes in the same frame as the death, so the drop can't depend on the enemy still
    // being there.
    Engine::Destroy(enemy->Owner());

    app.RunFor(0.7f);
    EXPECT_EQ(Coins()->Value(), 100);
    app.RunFor(1);
    EXPECT_EQ(Coins()->Value(), 103);
    EXPECT_EQ(Gems()->Value(), 10);
}

TEST(Loot, EachKindGivesItsRewardOnce) {
    TestApp app(WithLoot());
    const auto collector = SpawnCollector(app);
    int rewarded = 0;
    int arrived = 0;
    collector->OnCollectedLoot().Add([&] { ++rewarded; });
    LootHandler::OnLootCollected().Add([&] { ++arrived; });
    LootHandler::OnLootColliderCollected().Add(&LootHandler::CollectLoot);
    LootHandler::PreventLootRewarding(Kind("Coin"));

    for (const char* name : {"Coin", "Empty", "Potion", "Tax", "Reset"}) {
        const auto loot = LootHandler::DropLoot(Kind(name), faraway, Toss());
        LootHandler::CollectLoot(loot, collector);
        LootHandler::CollectLoot(loot, collector);
        EXPECT_FALSE(LootHandler::GetLootData(loot));
    }
    app.RunFor(2);
    EXPECT_EQ(arrived, 5);
    // Five arrive but three reward: Coin is barred from rewarding and Empty names no consumable.
    // Of Coins, 100 less Tax's 30 leaves 70, and Reset sets Gems to 3.
    EXPECT_EQ(rewarded, 3);
    EXPECT_EQ(Coins()->Value(), 70);
    EXPECT_EQ(Gems()->Value(), 3);
    EXPECT_EQ(collector->LootInventory()->Content().at(0)->Quantity(), 2);
}

TEST(Loot, ALimitedCollectorStopsAtTheFirstExcludedLoot) {
    TestApp app(WithLoot());
    SpawnCollector(app, "limitLoot: true, includedLoot: [loot/Coin]");
    LootHandler::DropLoot(Kind("Coin"), Vec3(1, 0, 0), nullptr);
    LootHandler::DropLoot(Kind("Gem"), Vec3(2, 0, 0), nullptr);
    // Lying behind the excluded Gem, this Coin stays down: the balance rises by one, not two.
    LootHandler::DropLoot(Kind("Coin"), Vec3(3, 0, 0), nullptr);
    app.RunFor(1);
    EXPECT_EQ(Coins()->Value(), 101);
    EXPECT_EQ(Gems()->Value(), 10);
}

TEST(Loot, CollectingAllIsStaggeredAndMayLeaveWhatIsStillInTheAir) {
    TestApp app(WithLoot());
    const auto collector = SpawnCollector(app);
    LootHandler::DropLoot(std::vector(10, Kind("Coin")), faraway, nullptr);
    const auto gem = LootHandler::DropLoot(Kind("Gem"), faraway, Toss());
    app.Step(2);

    // The 1 spreads the ten claims over time, so half have paid by the first check and the rest by
    // the second. The true leaves the thrown Gem out, and it keeps its data.
    LootHandler::CollectAllDroppedLoot(collector, 1, true);
    app.RunFor(1.24f);
    EXPECT_EQ(Coins()->Value(), 105);
    app.RunFor(0.3f);
    EXPECT_EQ(Coins()->Value(), 110);
    EXPECT_EQ(LootHandler::GetLootData(gem), Kind("Gem"));
}

TEST(Loot, EndsWithoutARewardWhenTheCollectorOrTheSceneIsGone) {
    TestApp app(WithLoot());
    int arrived = 0;
    LootHandler::OnLootCollected().Add([&] { ++arrived; });

    const auto unclaimed = LootHandler::DropLoot(Kind("Coin"), faraway, nullptr);
    // Without a collector the loot has nowhere to fly and ends in place. The next piece is dropped
    // after this call so that the sweep doesn't include it.
    LootHandler::CollectAllDroppedLoot(nullptr, 0.2f, false);
    const auto orphan = LootHandler::DropLoot(Kind("Coin"), faraway, nullptr);
    const auto collector = SpawnCollector(app);
    LootHandler::CollectLoot(orphan, collector);
    Engine::Destroy(collector->CollectionPoint());
    app.RunFor(0.5f);
    EXPECT_EQ(unclaimed->Owner()->Position(), faraway);
    // It finished its flight at the place where the destroyed collector stood, the origin, and
    // arrived without paying.
    EXPECT_EQ(orphan->Owner()->Position(), Math::Zero);

    LootHandler::DropLoot(Kind("Coin"), faraway, Toss());
    LootHandler::CollectLoot(LootHandler::DropLoot(Kind("Coin"), faraway, nullptr), SpawnCollector(app));
    // Loading the scene stops a throw and a flight midway: arrivals stay at 2, and the handler
    // must still serve the new scene.
    Engine::Scenes::Load("Field");
    app.RunFor(2);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(Coins()->Value(), 100);
    EXPECT_TRUE(LootHandler::DropLoot(Kind("Coin"), faraway, nullptr));
}

TEST(Loot, LootStillInTheAirIsClaimedWithinReachAndUpToTheLimit) {
    TestApp app(WithLoot());
    const auto collector = SpawnCollector(app);
    // Within reach of the origin: one waiting for its turn, one in its throw, one landed; one further away.
    const std::vector kinds{Kind("Coin"), Kind("Coin")};
    LootHandler::DropLoot(kinds, faraway, Toss());
    const auto thrown = LootHandler::DropLoot(Kind("Coin"), faraway, Toss());
    const auto landed = LootHandler::DropLoot(Kind("Coin"), faraway, nullptr);
    const auto beyond = LootHandler::DropLoot(Kind("Gem"), Vec3(15, 1, 0), Toss());
    app.Step(2);
    ASSERT_FALSE(thrown->IsEnabled());

    // Three Coins are in the air or waiting, so a limit of 2 pays two and the later limit of 5
    // finds one left: 102, then 103. They are about 10 from the origin, inside the 12; the Gem at
    // 15 is outside.
    LootHandler::CollectThrownLoot(Math::Zero, 12, collector, 2);
    app.RunFor(0.3f);
    EXPECT_EQ(Coins()->Value(), 102);
    LootHandler::CollectThrownLoot(Math::Zero, 12, collector, 5);
    app.RunFor(0.3f);
    EXPECT_EQ(Coins()->Value(), 103);
    EXPECT_NE(LootHandler::GetLootData(landed), nullptr) << "a search finds what has landed";
    EXPECT_NE(LootHandler::GetLootData(beyond), nullptr);
    EXPECT_EQ(Gems()->Value(), 10);
}

TEST(Loot, WhatFliesAsTheGameEndsIsPaidOnceToTheNextCollectorAndWhatAnUnloadStopsIsNot) {
    for (const bool isKilled : {false, true}) {
        SCOPED_TRACE(isKilled ? "killed" : "closed");
        TestApp app(WithLoot());
        const auto collector = SpawnCollector(app);
        // Claimed as a wave ends, which keeps what it wrote.
        Engine::Store::BeginStretch();
        // A claim in the frame that begins the wave would count as made before it, so a frame
        // passes first.
        app.Step();
        LootHandler::CollectLoot(LootHandler::DropLoot(Kind("Coin"), faraway, nullptr), collector);
        LootHandler::CollectLoot(LootHandler::DropLoot(Kind("Gem"), faraway, nullptr), collector);
        Engine::Store::EndStretch();
        app.Step();
        isKilled ? app.KillOnceWritten() : app.Restart();
        EXPECT_EQ(Coins()->Value(), 100);
        SpawnCollector(app);
        app.Step();
        EXPECT_EQ(Coins()->Value(), 101);
        EXPECT_EQ(Gems()->Value(), 11);

        // Paid in the frame in which it stopped being owed.
        app.KillOnceWritten();
        LootHandler::CollectLoot(LootHandler::DropLoot(Kind("Coin"), faraway, nullptr), SpawnCollector(app));
        // The load stops the flight, and the loot is then no longer owed: the next collector gets
        // nothing.
        Engine::Scenes::Load("Field");
        app.Step(2);
        app.KillOnceWritten();
        SpawnCollector(app);
        app.RunFor(0.5f);
        EXPECT_EQ(Coins()->Value(), 101);
        EXPECT_EQ(Gems()->Value(), 11);

        // A collector gone on the way gets nothing, then or after the next launch.
        const auto leaving = SpawnCollector(app);
        LootHandler::CollectLoot(LootHandler::DropLoot(Kind("Coin"), faraway, nullptr), leaving);
        app.Step();
        Engine::Destroy(leaving->CollectionPoint());
        app.RunFor(0.5f);
        isKilled ? app.KillOnceWritten() : app.Restart();
        SpawnCollector(app);
        app.Step();
        EXPECT_EQ(Coins()->Value(), 101);
    }
}

// Claimed in the frame that begins a wave, loot belongs to the time before it, and stays owed; claimed during the wave,
// it goes back with the wave that a kill cut short, which is played again.
TEST(Loot, LootClaimedInAWaveCutShortIsPutBackWithItAndWhatCameBeforeStaysOwed) {
    TestApp app(WithLoot());
    const auto collector = SpawnCollector(app);
    LootHandler::CollectLoot(LootHandler::DropLoot(Kind("Coin"), faraway, nullptr), collector);
    // Begun in the same frame as the Coin's claim; the step then puts the Gem's claim inside the
    // wave.
    Engine::Store::BeginStretch();
    app.Step();
    LootHandler::CollectLoot(LootHandler::DropLoot(Kind("Gem"), faraway, nullptr), collector);
    app.Step();
    app.KillOnceWritten();
    SpawnCollector(app);
    app.Step();
    EXPECT_EQ(Coins()->Value(), 101);
    EXPECT_EQ(Gems()->Value(), 10);
}

// A save reset, or another opened in its place, as loot flies: what it no longer holds is owed no more, what it holds
// stays owed, and the loot claimed before it owes it nothing, however its flights end.
TEST(Loot, WhatIsOwedFollowsASaveResetOrReplacedWhileLootFlies) {
    constexpr std::string_view owedKey = "LOOT_HANDLER_OWED_LOOT";
    for (const bool isReplaced : {false, true}) {
        SCOPED_TRACE(isReplaced ? "replaced" : "reset");
        TestApp app(WithLoot());
        const auto collector = SpawnCollector(app);
        const auto claim = [&](std::string_view kind) {
            LootHandler::CollectLoot(LootHandler::DropLoot(Kind(kind), faraway, nullptr), collector);
        };
        // What the save that the game plays on holds, as a kill would leave it.
        auto save = Engine::MakeMemoryBackend();
        // The test keeps the backend it opens, to read what has been written to it rather than
        // what the game holds in memory.
        Engine::Store::Open(save);
        // Captures save by reference, so after the replacement it reads the new backend. A missing
        // entry reads as an empty string.
        const auto owed = [&] {
            const Engine::StoreEntries entries = save->Load();
            const auto entry = entries.find(owedKey);
            return entry != entries.end() ? std::get<std::string>(entry->second) : std::string();
        };
        claim("Coin");
        claim("Coin");
        app.Step();
        ASSERT_EQ(owed(), "2 loot/Coin\n");
        // Claimed in the frame of the change, before the save it was owed to had been given it.
        claim("Coin");

        if (isReplaced) {
            save = Engine::MakeMemoryBackend();
            const Engine::StoreValue gem = std::string("1 loot/Gem\n");
            // The entry is put in before the store opens this save, so that the game finds a debt
            // already there.
            save->Save(std::array{Engine::StoreBackend::Change{owedKey, &gem}}, Engine::StoreBackend::When::Soon);
            Engine::Store::Open(save);
        } else {
            PavroSaveSystem::DeleteAll();
        }
        const std::string before = isReplaced ? "1 loot/Gem\n" : "";
        app.RunFor(0.1f);
        claim("Coin");
        app.Step();
        EXPECT_EQ(owed(), before + "1 loot/Coin\n");
        // By now the earlier flights end. They must not strike off the new Coin, although it is of
        // the same kind; that one goes when its own flight ends in the next 0.2.
        app.RunFor(0.15f);
        EXPECT_EQ(owed(), before + "1 loot/Coin\n") << "as what was claimed before arrives";
        app.RunFor(0.2f);
        EXPECT_EQ(owed(), before);
    }
}

TEST(Loot, AWarmDropAndCollectionAllocateNothing) {
    // Unsaved, since the store's commit allocates in a frame that changes it.
    auto options = WithLoot();
    // This override gives no starting amount, so the final balance is the four rounds' 300 each,
    // 1200, without the usual 100.
    options.files["Consumables/Coins.asset.yaml"] = "!PavroKit::Consumables::Consumable { autoSave: false }";
    TestApp app(options);
    const auto collector = SpawnCollector(app);
    const auto enemy = SpawnHealthy(app, "from: Enemy");
    const auto source = enemy->GetComponent<LootSource>();
    const auto round = [&] {
        for (int i = 0; i < 100; ++i)
            source->DropLoot();
        app.Step(60);
        LootHandler::CollectAllDroppedLoot(collector, 0.5f, false);
        app.Step(90);
    };
    // Three rounds let pools and buffers grow first; the counter is created after them and sees
    // one round alone.
    for (int i = 0; i < 3; ++i)
        round();

    const AllocationCounter allocations;
    round();
    // The sanitizer build recycles no memory.
    if (!__has_feature(address_sanitizer))
        EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(Coins()->Value(), 4 * 300);
}
