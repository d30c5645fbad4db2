#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "play/SavedInstances.h"
#include "play/stress/Monkey.h"

#include <ranges>

namespace Testing {
namespace {

using Engine::Store;
using Engine::StoreEntries;
using Engine::StoreValue;

Game LaunchOn(const std::shared_ptr<Engine::StoreBackend>& backend) {
    return Game("", 1, [backend] {
        SetFixedDate();
        Store::Open(backend);
    });
}

/// The first is of the wrong kind.
std::vector<StoreValue> DamageFor(const StoreValue& value) {
    using Int = std::numeric_limits<int>;
    using Float = std::numeric_limits<float>;
    if (std::holds_alternative<int>(value))
        return {"text", Int::max(), Int::min(), -1, 1000};
    if (std::holds_alternative<float>(value))
        return {7, Float::max(), Float::lowest(), Float::quiet_NaN(), Float::infinity()};
    return {1.5f, "\xff%s{0}<b>,,_-1,_,", "", "99999999999999999999,-5", std::get<std::string>(value) + "_9,x"};
}
constexpr int kindsOfDamage = 5;

/// Keys that differ only in a number, as the instances of one weapon do, are damaged together.
std::string FamilyOf(std::string key) {
    std::erase_if(key, [](char c) { return c >= '0' && c <= '9'; });
    return key;
}

/// What a random player seldom writes, as the save of one who has won a challenge this month, been given a spin of the
/// wheel for a video, let the energy recharge, been left a video's refresh of the shop and turned off vibration.
const StoreEntries seldomWritten = {
    {"PAVRO_KIT_DC_MONTH_COMPLETED_CHALLENGES_COUNT__2024_2", 1},
    {"PAVRO_SPINNING_WHEEL_RV_SPINS_spinningWheel", 1},
    {"EnergyRECHARGE_CAP", 20},
    {"EnergyRECHARGE_LAST_TIME", "02/21/2024 11:50:00 AM"},
    {"EnergySENT_FULL_CHARGE", 0},
    {"REMAINING_CARDS_RV_INRUNSHOP", 1},
    {"PAVROKIT_VIBRATION_ISMUTED", 1},
};

StoreEntries WithSeldomWritten(StoreEntries save) {
    save.insert(seldomWritten.begin(), seldomWritten.end());
    return save;
}

/// For each family of keys that a random player writes, or that `seldomWritten` holds, the first save that holds it.
std::map<std::string, StoreEntries> PlayThrough(int frames) {
    const auto backend = Engine::MakeMemoryBackend();
    Game game = LaunchOn(backend);
    Monkey monkey(game, 1);
    std::map<std::string, StoreEntries> saves;
    while (monkey.Frames() < frames) {
        monkey.Play(60);
        const StoreEntries save = backend->Load();
        for (const std::string& key : std::views::keys(save))
            saves.try_emplace(FamilyOf(key), save);
    }
    for (const std::string& key : std::views::keys(seldomWritten))
        saves.try_emplace(FamilyOf(key), WithSeldomWritten(backend->Load()));
    return saves;
}

std::vector<std::string> KeysOf(const StoreEntries& save, std::predicate<std::string> auto isWanted) {
    std::vector<std::string> keys;
    std::ranges::copy_if(std::views::keys(save), std::back_inserter(keys), isWanted);
    return keys;
}

/// Launches on the save with those keys damaged, and plays a little, in the scene that comes up and in the others.
void Survives(StoreEntries save, const std::vector<std::string>& keys, int damage) {
    // Printed beforehand, to name the case that hangs or crashes.
    fmt::print(stderr, "Damage {} to {} and {} more.\n", damage, keys[0], keys.size() - 1);
    for (const std::string& key : keys)
        save[key] = DamageFor(save[key])[damage];

    const auto backend = Engine::MakeMemoryBackend();
    for (const auto& [key, value] : save)
        backend->Save({{{key, &value}}}, Engine::StoreBackend::When::Soon);
    Game game = LaunchOn(backend);
    game.Step(2);
    const StoreEntries launched = backend->Load();
    // A wave left open goes back to its start as the save is opened, and its notes go; an entry that a damaged note
    // puts back is damaged too.
    StoreEntries opened = save;
    Engine::PutBackOpenStretch(opened);
    const auto isDamaged = [&](const std::string& key) {
        const auto notes = [&](const std::string& damaged) {
            return std::ranges::any_of(std::array<std::string_view, 2>{"ENGINE_STRETCH", "~ENGINE_STRETCH"},
                                       [&](std::string_view mark) {
                                           return damaged.size() == mark.size() + 1 + key.size() &&
                                                  damaged.starts_with(mark) && damaged.ends_with(key);
                                       });
        };
        return std::ranges::any_of(keys, [&](const std::string& damaged) { return damaged == key || notes(damaged); });
    };
    for (const auto& [key, value] : opened)
        if (!isDamaged(key) && !IsForgettable(opened, key))
            EXPECT_TRUE(launched.contains(key) && launched.at(key) == value) << key << " was not kept";

    // Long frames, since only the splash is waited for.
    for (int frame = 0; frame < 100 && Engine::Scenes::Active().name == "Splash"; ++frame)
        game.Step(1, 0.25f);
    EXPECT_NE(Engine::Scenes::Active().name, "Splash");

    Monkey monkey(game, damage);
    try {
        monkey.Play(400);
        for (const char* scene : {"Main Menu", "Puzzle"}) {
            Engine::Scenes::Load(scene);
            game.Step(10);
        }
    } catch (const std::exception& problem) {
        ADD_FAILURE() << problem.what();
    }

    // It may well complain of what it finds.
    for (const std::string& error : game.TakeErrors())
        if (error.starts_with("Exception")) {
            ADD_FAILURE() << error;
            break;
        }
}

TEST(DamagedSave, ARunResumesWithEveryValueDamaged) {
    const StoreEntries save = WithSeldomWritten(PlayThrough(6000).at("WAVE_SURVIVOR_LEVEL_CURRENT_WAVE"));
    const auto keys = KeysOf(save, [](const std::string& key) { return key != "PROGRESS_MANAGER_OPENED_LEVEL_ID"; });
    for (int damage = 0; damage < kindsOfDamage; ++damage)
        Survives(save, keys, damage);
}

// The long form, which damages every key in every way: PAVRO_DAMAGE_FRAMES=200000 PAVRO_DAMAGE_STRIDE=1.
TEST(DamagedSave, OneDamagedValueLeavesTheOthersAlone) {
    const int stride = SettingOr("PAVRO_DAMAGE_STRIDE", 31);
    int turn = SettingOr("PAVRO_DAMAGE_OFFSET", 0);
    for (const auto& [family, save] : PlayThrough(SettingOr("PAVRO_DAMAGE_FRAMES", 5000)))
        for (int damage = 0; damage < kindsOfDamage; ++damage)
            if (turn++ % stride == 0)
                Survives(save, KeysOf(save, [&](const std::string& key) { return FamilyOf(key) == family; }), damage);
}

}
}
