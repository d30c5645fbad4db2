/*
 * Checks which keys and types saved values end up under, and that a resetter restores the defaults
 * of what it is given. Restarting the app between writing and reading shows that the values
 * outlast a run.
 */
#include "core/saving/DataResetter.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"

namespace PavroKit {
namespace {

using Testing::TestApp;

TEST(SaveSystem, KeepsVectorsPerComponentAndBoolsAsInts) {
    TestApp app;
    PavroSaveSystem::SaveVector3("K", 1, 2, 3);
    // This is the key under which a vector named Half keeps its x, so loading finds 7 there and
    // takes the default 2 for y.
    PavroSaveSystem::SaveInt("Half_PSS_X", 7);
    PavroSaveSystem::SaveBool("On", true);
    PavroSaveSystem::SaveInt("Two", 2);
    // Removes only the exact key K; the three component keys stay, so the vector still loads.
    PavroSaveSystem::DeleteKey("K");
    app.Restart();

    EXPECT_EQ(Engine::Store::GetFloat("K_PSS_Z"), 3);
    EXPECT_FALSE(PavroSaveSystem::HasKey("K"));
    EXPECT_EQ(PavroSaveSystem::LoadVector3("K"), Vec3(1, 2, 3));
    EXPECT_EQ(PavroSaveSystem::LoadVector2Int("Half", 1, 2), Engine::Vec2Int(7, 2));
    EXPECT_EQ(PavroSaveSystem::LoadInt("On"), 1);
    // A stored 2 isn't read as true, and the default counts only for a key that is missing.
    EXPECT_FALSE(PavroSaveSystem::LoadBool("Two", true));
    EXPECT_TRUE(PavroSaveSystem::LoadBool("Missing", true));
}

TEST(DataResetter, ResetsWhatCanBeResetAndSkipsTheRest) {
    TestApp app({.files = {{"Coins.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 5 }"}}});
    const auto resetter =
        app.Spawn<DataResetter>(R"(components: [!PavroKit::DataResetter { resettableObjects: ["@", ~, Coins] }])");
    const auto coins = Engine::Resources::Load<ScriptableFloat>("Coins");
    coins->Set(9);

    resetter->ResetData();
    EXPECT_EQ(coins->Value(), 5);
}

}
}
