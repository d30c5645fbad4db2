#include "engine/scene/Scenes.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "engine/text/Label.h"
#include "kit/SmallDisk.h"
#include "play/stress/Monkey.h"

#include <gmock/gmock.h>

#include <bit>

namespace Testing {
namespace {

using Engine::Store;
using Engine::StoreEntries;

/// What the game holds in play.
StoreEntries Held() {
    StoreEntries held;
    for (const std::string& key : Store::Keys()) {
        if (Store::GetInt(key, 1) == Store::GetInt(key, 2))
            held.emplace(key, Store::GetInt(key));
        else if (std::bit_cast<int>(Store::GetFloat(key, 1)) == std::bit_cast<int>(Store::GetFloat(key, 2)))
            held.emplace(key, Store::GetFloat(key));
        else
            held.emplace(key, Store::GetString(key));
    }
    return held;
}

/// What a game killed at this moment would find in its save.
StoreEntries Saved(const std::filesystem::path& save) {
    const TemporaryFolder copy;
    for (const std::string ending : {"", "-wal"})
        if (std::filesystem::exists(save.string() + ending))
            std::filesystem::copy_file(save.string() + ending, copy.Path() / ("save.db" + ending));
    StoreEntries saved = Engine::OpenSaveFile(copy.Path() / "save.db")->Load();
    // The notes of a wave under way, which the store keeps for itself and does not list.
    std::erase_if(saved, [](const auto& entry) {
        return entry.first.starts_with("ENGINE_STRETCH") || entry.first.starts_with("~ENGINE_STRETCH");
    });
    return saved;
}

/// Fails with the number of entries that the save lacks or holds otherwise than the game, and the coins in each, once
/// the save's writer has written what the frames committed.
void ExpectAllSaved(const std::filesystem::path& save) {
    Store::Flush();
    const StoreEntries saved = Saved(save);
    const StoreEntries held = Held();
    std::size_t unsaved = std::ranges::count_if(held, [&](const auto& entry) {
        const auto found = saved.find(entry.first);
        return found == saved.end() || found->second != entry.second;
    });
    unsaved += std::ranges::count_if(saved, [&](const auto& entry) { return !held.contains(entry.first); });
    const auto coins = [](const StoreEntries& entries) {
        const auto found = entries.find("Coins_FLOAT_SV_VALUE");
        return found == entries.end() ? 0.0f : std::get<float>(found->second);
    };
    EXPECT_EQ(unsaved, 0u) << "entries unsaved of " << held.size() << "; coins " << coins(held) << " in play, "
                           << coins(saved) << " in the file";
}

/// Random play on a save whose disk has room for it and for little more: what the frames commit is saved, and when the
/// disk fills up, nothing is lost once there is room again. The long form: PAVRO_DISK_FRAMES=100000.
TEST(SmallDisk, RandomPlayIsSavedFrameByFrame) {
    SmallDisk disk(1 << 20);
    if (!disk.Mounted())
        return;
    const std::filesystem::path save = disk.Path() / "save.db";
    Game game("", 1, [&] {
        SetFixedDate();
        Store::Open(Engine::OpenSaveFile(save));
    });
    Monkey monkey(game, 1);
    for (const int frames = SettingOr("PAVRO_DISK_FRAMES", 10'000); monkey.Frames() < frames;)
        monkey.Play(1000);
    ExpectAllSaved(save);
    EXPECT_EQ(game.TakeErrors("saved"), 0);

    // The player hears of it on the screen, which takes the store's notices as they come.
    const auto shows = [](std::string_view text) {
        return std::ranges::any_of(Engine::Scenes::FindAll<Engine::Label>(),
                                   [&](const auto& label) { return label->Text().find(text) != std::string::npos; });
    };
    disk.Fill();
    bool told = false;
    for (int frame = 0; frame < 10'000 && !told; ++frame) {
        monkey.Play(1);
        told = shows("The disk is full");
    }
    ASSERT_TRUE(told) << "or the game never needed more room";
    EXPECT_EQ(game.TakeErrors("the disk is full"), 1);
    monkey.Play(1000);
    EXPECT_EQ(game.TakeErrors("the disk is full"), 0);

    disk.MakeRoom();
    // The writer tries again within a second of its own time, which the frames here outrun.
    Store::Flush();
    EXPECT_TRUE(game.RunUntil([&] { return shows("Your progress is saved again."); }, 2));
    ExpectAllSaved(save);
}

}
}
