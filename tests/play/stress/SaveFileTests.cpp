#include "core/variables/ScriptableFloat.h"
#include "economy/upgrades/LinearUpgradePath.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"
#include "kit/SaveFiles.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"
#include "levels/shop/InRunShopScreen.h"
#include "play/Survivor.h"
#include "play/stress/Monkey.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Testing {
namespace {

using Engine::Resources;
using PavroKit::Roguelike::InRunShopScreen;
using PavroKit::Roguelike::PerksHandler;

/// After a launch on a save that held an open level: the level goes on, unless it was killed at the offer of a revive,
/// which the kill declined.
bool ResumedOrDeclined() {
    return PavroKit::ProgressManager::IsInLevel() || Game::Shows("Defeat");
}

/// The whole game on a real save file, in a process of its own that gets no chance to tidy up.
/// The long form, of 300 kills: PAVRO_KILLS=150.
class SaveFile : public testing::Test {
protected:
    std::unique_ptr<Game> Launch(std::string scene = {}, unsigned seed = 1) const {
        return std::make_unique<Game>(std::move(scene), seed,
                                      [this] { Engine::Store::Open(Engine::OpenSaveFile(save)); });
    }

    /// `play` never returns. It is killed a random while after its first call of the function that it is given.
    void KillWhile(const std::function<void(const std::function<void()>& arm)>& play) {
        int armed[2];
        ASSERT_EQ(pipe(armed), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            try {
                play([&] { close(armed[1]); });
            } catch (const std::exception& problem) {
                fmt::print(stderr, "{}\n", problem.what());
            }
            _exit(1);
        }

        close(armed[1]);
        char nothing;
        EXPECT_EQ(read(armed[0], &nothing, 1), 0);
        close(armed[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400'000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ended by itself: " << status;
    }

    /// A player with a shop, in a scene where nothing else changes the purse.
    std::unique_ptr<Game> LaunchShop() const {
        auto game = Launch("Arena");
        Engine::Destroy(Engine::Scenes::FindObject("Enemies"));
        game->Spawn("from: shop/Shop Screen");
        game->Step(3);
        return game;
    }

    static Engine::Ref<PavroKit::ScriptableFloat> Purse() {
        return Resources::Load<PavroKit::ScriptableFloat>("Consumables/Scrap");
    }
    static Engine::Ref<PavroKit::RPG::Equipment> Item() {
        return Resources::Load<PavroKit::RPG::Equipment>("Storables/Whetstone");
    }
    static int Stacks() { return InRunShopScreen::Instance()->GetEquippedItemStacksCount(Item()); }
    static void BuyOne() { InRunShopScreen::Instance()->Equip(Item(), nullptr, 1); }

    const int kills = SettingOr("PAVRO_KILLS", 4);
    TemporaryFolder folder;
    const std::filesystem::path save = folder.Path() / "save.db";
    std::mt19937 random;
};

TEST_F(SaveFile, ResumesAfterAKillAtAnyMoment) {
    for (int round = 0; round < kills; ++round) {
        KillWhile([&](const auto& arm) {
            // Some die as they start up.
            if (round % 5 == 0)
                arm();
            const auto game = Launch({}, round);
            Monkey monkey(*game, round);
            monkey.Play(500 + monkey.Below(1500));
            if (round % 5 != 0)
                arm();
            while (true)
                monkey.Play(1000);
        });

        const auto game = Launch();
        const bool wasInLevel = PavroKit::ProgressManager::HasSavedLevel();
        ASSERT_TRUE(game->RunUntil([] { return Engine::Scenes::Active().name != "Splash"; }, 20)) << round;
        game->RunFor(1);
        EXPECT_TRUE(!wasInLevel || ResumedOrDeclined()) << round;
    }
}

TEST_F(SaveFile, NoKillLeavesHalfAPurchase) {
    constexpr int fortune = 1'000'000;
    {
        const auto game = LaunchShop();
        Purse()->Set(fortune);
    }

    int stacks = 0;
    for (int round = 0; round < kills; ++round) {
        KillWhile([&](const auto& arm) {
            const auto game = LaunchShop();
            BuyOne();
            game->Step();
            // On the disk before the kill can come; what is bought after it may be lost, but never half of it.
            Engine::Store::Flush();
            for (arm();; game->Step())
                BuyOne();
        });

        const auto game = LaunchShop();
        ASSERT_EQ(Purse()->ValueInt() + Stacks(), fortune) << round;
        ASSERT_GT(Stacks(), stacks) << "progress was lost";
        stacks = Stacks();
    }
}

TEST_F(SaveFile, AFullDiskLosesNothingOnceThereIsRoomAgain) {
    auto game = LaunchShop();
    Purse()->Set(100);
    game->Step();

    rlimit room{};
    getrlimit(RLIMIT_FSIZE, &room);
    const rlimit full{0, room.rlim_max};
    const auto onTooLarge = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    for (int i = 0; i < 10; ++i, game->Step())
        BuyOne();
    // The writer meets the full disk as it writes.
    EXPECT_FALSE(Engine::Store::Flush());
    setrlimit(RLIMIT_FSIZE, &room);
    std::signal(SIGXFSZ, onTooLarge);
    EXPECT_EQ(game->TakeErrors("could not be saved"), 1);

    game.reset();
    game = LaunchShop();
    EXPECT_EQ(Stacks(), 10);
    EXPECT_EQ(Purse()->Value(), 90);
}

TEST_F(SaveFile, ADamagedSaveIsKeptAndTheRunGoesOnWithAllThatItHeld) {
    {
        auto game = LaunchShop();
        Purse()->Set(100);
        for (int bought = 0; bought < 3; ++bought, game->Step())
            BuyOne();
    }
    // The count of free pages in the file's header, which only the check reads.
    std::string file = folder.Read("save.db");
    file[39] ^= 1;
    folder.Write("save.db", file);

    {
        const auto game = LaunchShop();
        game->AllowErrors("is damaged");
        EXPECT_TRUE(folder.Read("save.db.damaged") == file);
        EXPECT_EQ(Stacks(), 3);
        EXPECT_EQ(Purse()->Value(), 97);
        BuyOne();
        game->Step();
    }
    const auto game = LaunchShop();
    EXPECT_EQ(Stacks(), 4);
    EXPECT_EQ(Purse()->Value(), 96);
}

TEST_F(SaveFile, ADamagedPageMetWhilePlayingLosesNothing) {
    // A save larger than SQLite keeps in memory, in which the purse's page is read early, and is forgotten. The entries
    // beside it keep what the game writes as it starts off that page.
    std::string key;
    std::map<std::string, std::string> beside;
    {
        auto game = LaunchShop();
        key = Purse()->ID() + "_FLOAT_SV_VALUE";
        for (int number = 0; number < 6000; ++number) {
            // Just before or after the purse, but not containing its key.
            std::string near = key;
            near.back() += number < 20 ? -1 : 1;
            beside.emplace(fmt::format("{}{:04}", near, number), std::string(600, char('a' + number % 26)));
        }
        for (const auto& [near, value] : beside)
            Engine::Store::SetString(near, value);
        Purse()->Set(100);
        game->Step();
    }

    auto game = LaunchShop();
    std::string file = folder.Read("save.db");
    file[LeafHolding(file, key)] = char(0xff);
    folder.Write("save.db", file);
    const std::string log = folder.Read("save.db-wal");

    BuyOne();
    game->Step();
    Engine::Store::Flush();
    EXPECT_EQ(game->TakeErrors("is damaged"), 1);
    EXPECT_TRUE(folder.Read("save.db.damaged") == file);
    EXPECT_TRUE(folder.Read("save.db.damaged-wal") == log);
    EXPECT_EQ(Purse()->Value(), 99);

    game.reset();
    game = LaunchShop();
    EXPECT_EQ(Stacks(), 1);
    EXPECT_EQ(Purse()->Value(), 99);
    for (const auto& [near, value] : beside)
        ASSERT_EQ(Engine::Store::GetString(near), value) << near;
}

/// What scripts/kills asks after each time that it has killed the game itself, on a copy of the save file that
/// PAVRO_KILLED_SAVE names: the save is readable, and the game starts on it and resumes the level that was open (or
/// ends it, as declining the revive that was on offer would). With
/// PAVRO_FORTUNE, the coins that the player began with, the coins left and the upgrades bought with them add up to it.
/// It exists only in a run that names such a save.
class KilledGame : public testing::Test {
public:
    explicit KilledGame(const char* killed) : killed(killed) {}

    void TestBody() override;

private:
    const char* killed;
};

[[maybe_unused]] const bool killedGameIsChecked = [] {
    const char* killed = std::getenv("PAVRO_KILLED_SAVE");
    if (killed)
        testing::RegisterTest("KilledGame", "ResumesWithNoPurchaseHalfApplied", nullptr, nullptr, __FILE__, __LINE__,
                              [killed]() -> testing::Test* { return new KilledGame(killed); });
    return killed != nullptr;
}();

void KilledGame::TestBody() {
    const TemporaryFolder folder;
    const std::filesystem::path save = folder.Path() / "save.db";
    for (const std::string ending : {"", "-wal"})
        if (std::filesystem::exists(killed + ending))
            std::filesystem::copy_file(killed + ending, save.string() + ending);

    Game game("", 1, [&] { Engine::Store::Open(Engine::OpenSaveFile(save)); });
    if (const int fortune = SettingOr("PAVRO_FORTUNE", 0)) {
        const auto path = Resources::Load<PavroKit::RPG::LinearUpgradePath>("home/upgrades/Main Path");
        float spent = 0;
        for (int step = 0; step < path->AppliedUpgradesCount(); ++step)
            spent += path->GetUpgradeCost(step);
        EXPECT_EQ(Resources::Load<PavroKit::ScriptableFloat>("Consumables/Coins")->Value() + spent, fortune)
            << path->AppliedUpgradesCount() << " upgrades";
    }
    const bool wasInLevel = PavroKit::ProgressManager::HasSavedLevel();
    ASSERT_TRUE(game.RunUntil([] { return Engine::Scenes::Active().name != "Splash"; }, 20));
    game.RunFor(1);
    EXPECT_TRUE(!wasInLevel || ResumedOrDeclined()) << Engine::Scenes::Active().name;
}

TEST_F(SaveFile, AQuitOrAKillBetweenWavesComesBackToTheOfferAndThenToTheShop) {
    const auto launch = [this](std::string scene = {}) {
        auto game = std::make_unique<Survivor>(std::move(scene), 1, [this] {
            Engine::Screen::SetSize(540, 960);
            Engine::Store::Open(Engine::OpenSaveFile(save));
            // Cards can be locked from the second run on.
            if (!Engine::Store::Has("PROGRESS_MANAGER_RUNS_COUNT"))
                Engine::Store::SetInt("PROGRESS_MANAGER_RUNS_COUNT", 1);
        });
        game->AllowErrors("Leveled up multiple times");
        return game;
    };
    const auto relaunchAt = [&](std::string_view screen) {
        auto game = launch();
        game->AwaitLevel("Meadow");
        EXPECT_TRUE(game->RunUntilShown(screen)) << screen;
        game->RunFor(1);
        return game;
    };
    const auto offer = [] {
        std::vector<std::string> perks;
        for (const std::string_view card : {"Choice 1/Card", "Choice 2/Card", "Choice 3/Card"})
            perks.push_back(TextOf(fmt::format("{}/Name", card)) + ": " + TextOf(fmt::format("{}/Description", card)));
        return perks;
    };
    const auto shop = [] {
        std::vector<std::tuple<std::string, int, bool, std::string>> cards;
        for (const auto& card : InRunShopScreen::Instance()->Cards()) {
            const auto price = card->Owner()->FindDescendant("Price")->GetComponentInChildren<Engine::Label>();
            cards.emplace_back(card->DisplayedEquipment()->OriginalID(), card->DisplayedEquipment()->Rarity(),
                               card->IsLocked(), price->Text());
        }
        return std::tuple(cards, Purse()->Value(),
                          Resources::Load<PavroKit::ScriptableFloat>("Consumables/Coins")->Value(),
                          TextOf("Shop/Reroll/Face/Content/Label"));
    };
    const auto whenKilled = [&](std::string_view screen) {
        KillWhile([&](const auto& arm) {
            const auto game = relaunchAt(screen);
            for (arm();; game->Step()) {
            }
        });
    };

    std::vector<std::string> offered;
    int nextWave = 0;
    {
        const auto game = launch("Main Menu");
        game->Choose("Play");
        game->AwaitLevel("Meadow");
        ASSERT_EQ(game->PlayUntil({"Perk Offer"}), "Perk Offer");
        game->RunFor(1);
        offered = offer();
        nextWave = Survivor::Level().CurrentWaveIndex();
    }
    ASSERT_EQ(offered.size(), 3u);

    decltype(shop()) shelves;
    std::size_t picks = 0;
    {
        const auto game = relaunchAt("Perk Offer");
        Game::Photograph("resume-perks-540x960");
        EXPECT_EQ(offer(), offered) << "after a quit";
    }
    whenKilled("Perk Offer");
    {
        const auto game = relaunchAt("Perk Offer");
        EXPECT_EQ(offer(), offered) << "after a kill";
        // The offer of the level-up that came with the wave's end, and then the wave's own.
        ASSERT_TRUE(game->RunUntil(
            [&] {
                if (Survivor::Shows("Perk Offer")) {
                    game->Choose("Choice 1/Card");
                    ++picks;
                }
                return Survivor::Shows("Shop");
            },
            30));
        game->RunFor(4);
        EXPECT_TRUE(game->BuySomething());
        Tap(*game, InRunShopScreen::Instance()->Cards().back()->Owner()->FindDescendant("Lock"));
        game->RunFor(1);
        shelves = shop();
    }
    EXPECT_EQ(picks, 2);
    ASSERT_TRUE(std::ranges::any_of(std::get<0>(shelves), [](const auto& card) { return std::get<2>(card); }));

    {
        const auto game = relaunchAt("Shop");
        Game::Photograph("resume-shop-540x960");
        EXPECT_EQ(shop(), shelves) << "after a quit";
        EXPECT_EQ(PerksHandler::AppliedPerks().size(), picks) << "the picks are kept";
        EXPECT_FALSE(Survivor::Shows("Perk Offer"));
    }
    whenKilled("Shop");
    const auto game = relaunchAt("Shop");
    EXPECT_EQ(shop(), shelves) << "after a kill";

    // And on as usual: the next wave, and the steps after it.
    game->Choose("Next Wave");
    ASSERT_EQ(game->PlayUntil({"Perk Offer"}), "Perk Offer");
    EXPECT_EQ(Survivor::Level().CurrentWaveIndex(), nextWave + 1);
}

TEST_F(SaveFile, ADailyChallengeThatTheGameIsKilledInIsToldAsLostAtHome) {
    const auto launch = [this](std::string scene = {}) {
        return std::make_unique<Game>(std::move(scene), 1, [this] {
            Engine::WallClock::Set({2024, 2, 21, 12});
            Engine::Store::Open(Engine::OpenSaveFile(save));
            // A player past the first level, for whom the challenges are open.
            Engine::Store::SetInt("SURVIVOR_SPLASH_SCREEN_INTRO_STARTED", 1);
            Engine::Store::SetInt("GAME_LEVEL_Meadow_CLEARS_COUNT", 1);
        });
    };
    KillWhile([&](const auto& arm) {
        const auto game = launch("Main Menu");
        TapWhenReady(*game, "Challenges Tab");
        game->RunFor(0.5f);
        TapWhenReady(*game, "Play Challenge");
        if (!game->RunUntilShown("Give Up", 15))
            return;
        for (arm();; game->Step()) {
        }
    });

    const auto game = launch();
    ASSERT_TRUE(game->RunUntilScene("Main Menu"));
    game->RunFor(1);
    ASSERT_TRUE(Game::Shows("Challenge Cut Short"));
    EXPECT_EQ(TextOf("Challenge Cut Short/Window/Verdict"), "Lost");
}

TEST_F(SaveFile, ATruncatedSaveStillStarts) {
    LaunchShop();
    const std::string whole = folder.Read("save.db");
    for (const std::size_t size : {std::size_t(50), whole.size() / 2, whole.size() - 100}) {
        folder.Write("save.db", std::string_view(whole).substr(0, size));
        const auto game = Launch();
        game->AllowErrors("is unreadable");
        game->AllowErrors("is damaged");
        EXPECT_TRUE(game->RunUntil([] { return Engine::Scenes::Active().name != "Splash"; }, 20)) << size;
    }
}

}
}
