#include "combat/equipment/CharacterEquipment.h"
#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"
#include "play/SavedInstances.h"
#include "play/Survivor.h"
#include "play/stress/Monkey.h"

namespace Testing {
namespace {

using PavroKit::SceneReferences;

/// What a weapon or an item of a run is, apart from its number.
using Piece = std::tuple<std::string, int, int>;

/// The weapons and items that the player has bought in this run.
std::multiset<Piece> CarriedPieces() {
    std::multiset<Piece> pieces;
    for (const std::string_view category : {"Weapon", "Item"})
        for (const auto& piece : *SceneReferences::PlayerEquipment()->GetEquipmentInSlot(category))
            if (piece)
                pieces.emplace(piece->OriginalID(), piece->Rarity(), piece->Level());
    return pieces;
}

/// The survivor game on a real save file, launched again for every run as a player would. Each quit checks what the
/// file holds against what the game had committed.
class SaveSize : public testing::Test {
protected:
    std::unique_ptr<Survivor> Launch() const {
        auto game = std::make_unique<Survivor>("", 1, [this] { Engine::Store::Open(Engine::OpenSaveFile(save)); });
        game->AllowErrors("Leveled up multiple times");
        game->AllowErrors("Healthy is not initialized");
        return game;
    }

    /// From wherever the launch leads, into a level.
    static void StartARun(Survivor& game) {
        ASSERT_TRUE(game.RunUntil([] { return Engine::Scenes::Active().name != "Splash"; }, 20));
        if (Engine::Scenes::Active().name == "Main Menu") {
            game.RunFor(1);
            game.Choose("Play");
        }
        ASSERT_TRUE(game.RunUntil([] { return Engine::Scenes::Find<Survivor::Waves>() != nullptr; }, 20))
            << Engine::Scenes::Active().name;
        game.RunFor(1);
    }

    /// Quitting lets go of the pieces that nothing lists any more: their keys may go with them, and nothing else.
    Engine::StoreEntries Quit(std::unique_ptr<Survivor>& game) const {
        const std::vector<std::string> committed = Engine::Store::Keys();
        game.reset();
        Engine::StoreEntries saved = Engine::OpenSaveFile(save)->Load();
        for (const std::string& key : committed)
            EXPECT_TRUE(saved.contains(key) || IsForgettable(saved, key)) << key << " was lost";
        for (const auto& entry : saved)
            EXPECT_FALSE(IsForgettable(saved, entry.first)) << entry.first << " is kept for nothing";
        return saved;
    }

    const int runs = SettingOr("PAVRO_RUNS", 3);
    TemporaryFolder folder;
    const std::filesystem::path save = folder.Path() / "save.db";
};

// The long form: PAVRO_RUNS=20.
TEST_F(SaveSize, StaysTheSizeOfWhatThePlayerOwnsOverManyRuns) {
    // Left by earlier versions of the game: the keys of the pieces that their runs drew, sold and discarded.
    {
        Engine::StoreEntries leftovers;
        for (int number = 1; number <= 100; ++number)
            for (const char* form : {"STORABLE_Bow_{}_QUANTITY", "EQUIPMENT_Bow_{}_LEVEL", "EQUIPMENT_Bow_{}_RARITY"})
                leftovers.emplace(fmt::format(fmt::runtime(form), number), 1);
        std::vector<Engine::StoreBackend::Change> changes;
        for (const auto& [key, value] : leftovers)
            changes.push_back({key, &value});
        Engine::OpenSaveFile(save)->Save(changes, Engine::StoreBackend::When::Now);
    }

    std::vector<std::size_t> sizes;
    for (int run = 1; run <= runs; ++run) {
        SCOPED_TRACE(fmt::format("run {}", run));
        auto game = Launch();
        ASSERT_NO_FATAL_FAILURE(StartARun(*game));

        // Halfway, the player quits in the shop, and comes back to what they had bought.
        ASSERT_EQ(game->PlayUntil({"Shop"}), "Shop");
        game->RunFor(4);
        while (game->BuySomething()) {
        }
        const auto carried = CarriedPieces();
        Quit(game);
        game = Launch();
        ASSERT_NO_FATAL_FAILURE(StartARun(*game));
        EXPECT_EQ(CarriedPieces(), carried);

        ASSERT_NE(game->PlayUntil({"Results"}), "") << "the run never ended";
        game->Choose("Go Home");
        ASSERT_TRUE(game->RunUntilScene("Main Menu"));
        sizes.push_back(Quit(game).size());
        fmt::print(stderr, "After run {}: {} entries.\n", run, sizes.back());
        // What the player newly owns, such as a cleared level, and never the pieces that the run let go of.
        if (sizes.size() > 1)
            EXPECT_LT(sizes.back(), sizes[sizes.size() - 2] + 20);
    }
}

}
}
