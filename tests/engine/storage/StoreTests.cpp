#include "engine/loop/Log.h"
#include "engine/object/Event.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/AllocationCounter.h"
#include "kit/Files.h"
#include "kit/SaveFiles.h"
#include "kit/SmallDisk.h"
#include "kit/TestApp.h"

#include <gmock/gmock.h>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {

void PrintTo(const StoreNotice& notice, std::ostream* out) {
    static constexpr std::array names{"SetAside", "Repaired", "DiskFull",     "SavedAgain", "CannotSave",
                                      "Restored", "Replaced", "WrittenAgain", "LogSetAside"};
    *out << names.at(static_cast<std::size_t>(notice.kind)) << " " << notice.keptAs << " " << notice.lostCommits;
}

}

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::ThrowsMessage;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

using Testing::LeafHolding;
constexpr std::size_t pageSize = Testing::savePageSize;

/// Runs SQL on a file as another program would.
void Execute(const fs::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

class StoreTest : public testing::Test {
protected:
    StoreTest() {
        Log::Capture([this](Log::Channel, std::string_view message, const Object*) { log.emplace_back(message); });
    }

    ~StoreTest() override {
        Close();
        Log::Capture({});
    }

    static void Close() { Store::Open(MakeMemoryBackend()); }

    void Reopen() {
        Close();
        Store::Open(OpenSaveFile(path));
    }

    /// A frame's commit, written before the call returns: these tests are about what the file meets, one commit at a
    /// time.
    static void Commit() {
        Store::Commit();
        Store::Flush();
    }

    /// In one frame.
    static void Commit(const StoreEntries& entries) {
        for (const auto& [key, value] : entries) {
            if (const int* number = std::get_if<int>(&value))
                Store::SetInt(key, *number);
            else if (const float* real = std::get_if<float>(&value))
                Store::SetFloat(key, *real);
            else
                Store::SetString(key, std::get<std::string>(value));
        }
        Commit();
    }

    /// What the file holds, read afresh. It must be sound.
    StoreEntries Held() {
        Close();
        const std::size_t logged = log.size();
        const auto file = OpenSaveFile(path);
        EXPECT_THAT(file->TakeNotices(), IsEmpty());
        EXPECT_EQ(log.size(), logged) << log.back();
        return file->Load();
    }

    /// The one notice, which must be of that kind, and the name of the file that it says was kept.
    static std::string KeptAs(StoreNotice::Kind kind) {
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        EXPECT_EQ(notices.size(), 1u);
        if (notices.empty())
            return {};
        EXPECT_EQ(notices[0].kind, kind);
        return fs::path(notices[0].keptAs).filename();
    }

    StoreEntries KillWithAChangeInTheLog();

    std::string Read(const std::string& name) const { return folder.Read("game/" + name); }
    void Write(const std::string& name, std::string_view bytes) const { folder.Write("game/" + name, bytes); }

    Testing::TemporaryFolder folder;
    fs::path path = folder.Path() / "game/save.db";
    std::vector<std::string> log;
};

/// Many small entries, ordered by key, over several pages.
StoreEntries ManyEntries(int count) {
    StoreEntries entries;
    for (int number = 0; number < count; ++number)
        entries.emplace(fmt::format("key-{:03}", number), number);
    return entries;
}

/// Larger than SQLite keeps in memory, so that the first pages are read from the disk again at a later commit.
StoreEntries MoreThanSQLiteCaches() {
    StoreEntries entries;
    for (int number = 0; number < 3000; ++number)
        entries.emplace(fmt::format("key-{:04}", number), std::string(600, char('a' + number % 26)));
    return entries;
}

TEST_F(StoreTest, CommittedValuesComeBackExactlyAndByKind) {
    const std::string awkward("it's\0\xFF", 6);
    Reopen();
    Store::SetInt("int", INT32_MIN);
    Store::SetFloat("float", 0.1f);
    Store::SetFloat("nan", NAN);
    Store::SetString("", "");
    Store::SetString(awkward, awkward);
    Store::SetInt("deleted", 1);
    Commit();
    Store::Delete("deleted");
    Commit();
    Store::SetInt("uncommitted", 1);

    Reopen();
    EXPECT_THAT(Store::Keys(), ElementsAre("", "float", "int", awkward, "nan"));
    EXPECT_EQ(Store::GetInt("int"), INT32_MIN);
    EXPECT_EQ(Store::GetFloat("float"), 0.1f);
    EXPECT_TRUE(std::isnan(Store::GetFloat("nan")));
    EXPECT_EQ(Store::GetString("", "fallback"), "");
    EXPECT_EQ(Store::GetString(awkward), awkward);
    EXPECT_EQ(Store::GetFloat("int", 7), 7);

    Store::DeleteAll();
    Store::SetString("int", "now text");
    Commit();
    Reopen();
    EXPECT_THAT(Store::Keys(), ElementsAre("int"));
    EXPECT_EQ(Store::GetString("int"), "now text");
    EXPECT_THAT(log, ElementsAre());
}

/// A save on a disk of one megabyte, which has room for the save but for little more. Each test begins with
/// `if (!disk.Mounted()) return;`.
class SmallDiskTest : public StoreTest {
protected:
    void SetUp() override {
        if (!disk.Mounted())
            return;
        path = disk.Path() / "save.db";
        Reopen();
    }

    /// Writes a value both to the store and to what the test expects the file to hold.
    template <class Value>
    void Play(const std::string& key, const Value& value) {
        if constexpr (std::is_same_v<Value, int>)
            Store::SetInt(key, value);
        else
            Store::SetString(key, value);
        played.insert_or_assign(key, value);
    }

    /// The keys whose values differ.
    static std::vector<std::string> Unsaved(const StoreEntries& saved, const StoreEntries& played) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : played)
            if (const auto entry = saved.find(key); entry == saved.end() || entry->second != value)
                keys.push_back(key);
        for (const auto& [key, value] : saved)
            if (!played.contains(key))
                keys.push_back(key);
        return keys;
    }

    /// What a game killed at this moment would find in its save.
    StoreEntries Saved() const {
        const Testing::TemporaryFolder copy;
        for (const std::string ending : {"", "-wal"})
            if (std::filesystem::exists(path.string() + ending))
                std::filesystem::copy_file(path.string() + ending, copy.Path() / ("save.db" + ending));
        return OpenSaveFile(copy.Path() / "save.db")->Load();
    }

    static constexpr std::uintmax_t diskBytes = 1 << 20;
    Testing::SmallDisk disk{diskBytes};
    StoreEntries played;
};

TEST_F(SmallDiskTest, ALongSessionSavesEveryFrame) {
    if (!disk.Mounted())
        return;
    std::uintmax_t largestLog = 0;
    for (int frame = 0; frame < 20'000; ++frame) {
        Play("coins", frame);
        Play(fmt::format("EQUIPMENT_{}_LEVEL", frame % 400), frame);
        Commit();
        largestLog = std::max(largestLog, std::filesystem::file_size(path.string() + "-wal"));
    }
    EXPECT_THAT(Unsaved(Saved(), played), IsEmpty());
    EXPECT_LE(largestLog, diskBytes / 3);
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
    EXPECT_THAT(log, ElementsAre());
}

TEST_F(SmallDiskTest, AFullDiskStillTakesWhatNeedsNoMoreRoom) {
    if (!disk.Mounted())
        return;
    const auto playFrame = [this](int frame) {
        Play("coins", frame);
        Play(fmt::format("EQUIPMENT_{}_LEVEL", frame % 40), frame);
        Commit();
    };
    for (int frame = 0; frame < 40; ++frame)
        playFrame(frame);
    // A new launch begins a new log, which grows until it is first folded back.
    Reopen();
    for (int frame = 0; frame < 10; ++frame)
        playFrame(frame);
    disk.Fill();
    for (int frame = 0; frame < 2000; ++frame)
        playFrame(frame);
    EXPECT_THAT(Unsaved(Saved(), played), IsEmpty());
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
    EXPECT_THAT(log, ElementsAre());
}

TEST_F(SmallDiskTest, AFullDiskKeepsProgressInMemoryAndSavesItOnceThereIsRoom) {
    if (!disk.Mounted())
        return;
    // Each frame is both halves of a purchase, and something new, so that the save has to grow.
    int frame = 0;
    const auto playFrame = [&] {
        Play("coins", -frame);
        Play("bought", frame);
        Play(fmt::format("ITEM_{}", frame), std::string(300, 'x'));
        Commit();
        ++frame;
    };
    while (frame < 10)
        playFrame();
    disk.Fill();

    StoreEntries beforeTheFailure;
    std::vector<StoreNotice> notices;
    while (notices.empty() && frame < 1000) {
        beforeTheFailure = played;
        playFrame();
        notices = Store::TakeNotices();
    }
    ASSERT_THAT(notices, ElementsAre(Field(&StoreNotice::kind, StoreNotice::Kind::DiskFull)));
    for (int more = 0; more < 20; ++more)
        playFrame();
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
    EXPECT_THAT(Unsaved(Saved(), beforeTheFailure), IsEmpty());

    disk.MakeRoom();
    playFrame();
    EXPECT_THAT(Store::TakeNotices(), ElementsAre(Field(&StoreNotice::kind, StoreNotice::Kind::SavedAgain)));
    EXPECT_THAT(Unsaved(Saved(), played), IsEmpty());
    Reopen();
    EXPECT_EQ(Store::GetInt("bought"), frame - 1);
    EXPECT_THAT(log, ElementsAre(HasSubstr("disk is full"), HasSubstr("saved again")));
}

TEST_F(SmallDiskTest, ADamagedLogThatCannotBeKeptStopsTheLaunchUntilThereIsRoom) {
    if (!disk.Mounted())
        return;
    Store::SetInt("coins", 0);
    Commit();
    Close();
    const auto playAndDie = [this] {
        Reopen();
        for (int frame = 1; frame <= 12; ++frame) {
            Store::SetInt("coins", frame);
            Commit();
        }
        _exit(0);
    };
    EXPECT_EXIT(playAndDie(), testing::ExitedWithCode(0), "");
    const fs::path logFile = path.string() + "-wal";
    const auto read = [&] {
        std::ifstream file(logFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    std::string damaged = read();
    damaged.at(32 + 2 * (24 + pageSize) + 100) ^= 0x08;
    std::ofstream(logFile, std::ios::binary) << damaged;

    disk.Fill();
    EXPECT_THAT([this] { Reopen(); }, ThrowsMessage<std::runtime_error>(HasSubstr("could not be kept")));
    EXPECT_TRUE(read() == damaged);
    EXPECT_FALSE(fs::exists(logFile.string() + ".damaged.part"));
    disk.MakeRoom();
    Reopen();
    EXPECT_EQ(KeptAs(StoreNotice::Kind::LogSetAside), "save.db-wal.damaged");
    EXPECT_EQ(Store::GetInt("coins"), 2);
    log.clear();
}

TEST_F(StoreTest, AKilledGameKeepsItsCommitsAndFreesTheSave) {
    const auto playAndDie = [this] {
        Reopen();
        Store::SetInt("coins", 5);
        Commit();
        Store::SetInt("coins", 0);
        _exit(0);
    };
    EXPECT_EXIT(playAndDie(), testing::ExitedWithCode(0), "");
    Reopen();
    EXPECT_EQ(Store::GetInt("coins"), 5);
}

TEST_F(StoreTest, AStretchCutShortLeavesTheSaveAsItFoundIt) {
    Reopen();
    Store::KeepThroughStretches("SETTING_");
    Commit({{"coins", 5}, {"perks", "Dash"}, {"SETTING_VOLUME", 0.5f}});
    Store::BeginStretch();
    // What its first frame commits is kept.
    Commit({{"coins", 6}});
    Commit({{"coins", 9}, {"gems", 2}, {"SETTING_VOLUME", 0.8f}});
    Store::Delete("perks");
    Commit();
    EXPECT_THAT(Store::Keys(), ElementsAre("SETTING_VOLUME", "coins", "gems"));
    Store::SetInt("coins", 10);

    for (int launch = 0; launch < 2; ++launch) {
        // A kill: the last commit is all there is.
        Reopen();
        EXPECT_THAT(Store::Keys(), ElementsAre("SETTING_VOLUME", "coins", "perks")) << launch;
        EXPECT_EQ(Store::GetInt("coins"), 6);
        EXPECT_EQ(Store::GetString("perks"), "Dash");
        EXPECT_EQ(Store::GetFloat("SETTING_VOLUME"), 0.8f);
        // Until a commit, the file still holds the stretch, and the next launch puts it back again.
    }
    Commit();
    EXPECT_THAT(Held(), ElementsAre(Pair("SETTING_VOLUME", StoreValue(0.8f)), Pair("coins", StoreValue(6)),
                                    Pair("perks", StoreValue(std::string("Dash")))));
    EXPECT_THAT(log, ElementsAre(HasSubstr("back at the start"), HasSubstr("back at the start")));
}

// A save written while a stretch kept its notes once, under one mark that held 1, is put back as one of today's.
TEST_F(StoreTest, AStretchLeftOpenInASaveWithItsNotesOnceIsPutBack) {
    struct Written final : StoreBackend {
        StoreEntries Load() override {
            return {{"ENGINE_STRETCH", 1},
                    {"ENGINE_STRETCH+gems", 1},
                    {"ENGINE_STRETCH=coins", 5},
                    {"coins", 9},
                    {"gems", 3},
                    {"level", 2}};
        }
        void Save(std::span<const Change> changes, When) override {
            for (const auto& [key, value] : changes)
                saved.emplace(key, value ? std::optional(*value) : std::nullopt);
        }

        std::map<std::string, std::optional<StoreValue>> saved;
    };
    const auto disk = std::make_shared<Written>();
    Store::Open(disk);
    EXPECT_THAT(Store::Keys(), ElementsAre("coins", "level"));
    EXPECT_EQ(Store::GetInt("coins"), 5);
    EXPECT_FALSE(Store::InStretch());
    Store::Commit();
    EXPECT_THAT(disk->saved,
                ElementsAre(Pair("ENGINE_STRETCH", std::nullopt), Pair("ENGINE_STRETCH+gems", std::nullopt),
                            Pair("ENGINE_STRETCH=coins", std::nullopt), Pair("coins", StoreValue(5)),
                            Pair("gems", std::nullopt)));
    log.clear();
}

TEST_F(StoreTest, AStretchThatEndsOrBeginsAgainKeepsWhatItWrote) {
    Reopen();
    Commit({{"coins", 5}});
    Store::BeginStretch();
    EXPECT_FALSE(Store::InStretch()) << "what this frame writes comes before it";
    Commit();
    EXPECT_TRUE(Store::InStretch());
    Commit({{"coins", 7}});
    Store::BeginStretch();
    EXPECT_FALSE(Store::InStretch());
    Commit({{"coins", 8}});
    Commit({{"coins", 9}});
    Reopen();
    EXPECT_FALSE(Store::InStretch());
    EXPECT_EQ(Store::GetInt("coins"), 8);

    Store::BeginStretch();
    Commit();
    Commit({{"coins", 12}});
    Store::EndStretch();
    EXPECT_FALSE(Store::InStretch());
    Commit();
    Reopen();
    EXPECT_EQ(Store::GetInt("coins"), 12);
    EXPECT_THAT(Store::Keys(), ElementsAre("coins"));

    // A save wiped in the middle of one stays wiped.
    Store::BeginStretch();
    Commit();
    Commit({{"coins", 13}});
    Store::DeleteAll();
    Commit();
    Reopen();
    EXPECT_THAT(Store::Keys(), IsEmpty());
}

// What waits on the writer for a stretch's end is lost to a kill; it must be what the next launch puts back anyway.
// Each frame here is checked against that: a launch on the save without what waits, and one on the save with it, must
// come to the same entries.
TEST_F(StoreTest, WhatWaitsWithAStretchIsWhatALaunchPutsBackAnyway) {
    using Waiting = std::map<std::string, std::optional<StoreValue>>;
    static constexpr auto apply = [](StoreEntries& entries, const Waiting& waiting) {
        for (const auto& [key, value] : waiting) {
            if (value)
                entries.insert_or_assign(key, *value);
            else
                entries.erase(key);
        }
    };
    // Writes all but what may wait with a stretch at once, which is more than the writer does, and loses nothing.
    struct Writer final : StoreBackend {
        StoreEntries Load() override { return {}; }
        void Save(std::span<const Change> changes, When when) override {
            for (const auto& [key, value] : changes)
                waiting.insert_or_assign(std::string(key), value ? std::optional(*value) : std::nullopt);
            if (when != When::WithStretch)
                apply(disk, std::exchange(waiting, {}));
        }

        StoreEntries disk;
        Waiting waiting;
    };
    const auto writer = std::make_shared<Writer>();
    Store::Open(writer);
    Store::KeepThroughStretches("SETTING_");
    const auto frame = [&](std::string_view what, const std::function<void()>& play) {
        play();
        Store::Commit();
        StoreEntries killed = writer->disk;
        StoreEntries closed = killed;
        apply(closed, writer->waiting);
        PutBackOpenStretch(killed);
        PutBackOpenStretch(closed);
        EXPECT_TRUE(killed == closed) << what << ": a kill costs " << testing::PrintToString(closed) << " against "
                                      << testing::PrintToString(killed);
    };
    frame("before", [] { Store::SetInt("coins", 1); });
    frame("the stretch begins", [] { Store::BeginStretch(); });
    frame("a change", [] { Store::SetInt("coins", 2); });
    frame("an entry added", [] { Store::SetInt("gems", 1); });
    frame("and deleted", [] { Store::Delete("gems"); });
    frame("a setting", [] {
        Store::SetInt("coins", 3);
        Store::SetFloat("SETTING_VOLUME", 0.5f);
    });
    frame("a change", [] { Store::SetInt("coins", 4); });
    frame("begun again after a change", [] {
        Store::SetInt("coins", 5);
        Store::BeginStretch();
    });
    frame("a change", [] { Store::SetInt("coins", 6); });
    frame("begun again alone", [] { Store::BeginStretch(); });
    frame("a change", [] { Store::SetInt("coins", 7); });
    frame("ended and begun again", [] {
        Store::EndStretch();
        Store::BeginStretch();
    });
    frame("a change", [] { Store::SetInt("coins", 8); });
    frame("ended", [] { Store::EndStretch(); });
    frame("begun", [] { Store::BeginStretch(); });
    frame("a change", [] { Store::SetInt("coins", 9); });
    frame("wiped", [] { Store::DeleteAll(); });
    frame("after", [] { Store::SetInt("coins", 10); });
}

// A stretch begun again while one is open keeps what the first wrote, also when nothing else changes in that frame and
// the game is killed in the middle of the second, while it waits on the writer.
TEST_F(StoreTest, AStretchBegunAgainKeepsWhatTheFirstWroteThroughAKillInTheSecond) {
    const auto playAndDie = [this] {
        Reopen();
        Commit({{"coins", 1}});
        Store::BeginStretch();
        Commit();
        Commit({{"coins", 2}});
        Store::BeginStretch();
        Store::Commit();
        // Longer than anything that may not wait with a stretch waits on the writer.
        std::this_thread::sleep_for(SaveWriter::mergeFor + 500ms);
        Store::SetInt("coins", 3);
        Store::Commit();
        _exit(0);
    };
    EXPECT_EXIT(playAndDie(), testing::ExitedWithCode(0), "");
    Reopen();
    EXPECT_EQ(Store::GetInt("coins"), 2);
}

// A stretch is played in the active scene: it ends with that scene's unload, whoever opened it, and not with a quit,
// which leaves it for the next launch to put back.
TEST(StretchTest, AStretchEndsWithItsScenesUnloadButNotWithAQuit) {
    Testing::TestApp app({.files = {{"project.yaml", "scenes: [One, Two, Three]"},
                                    {"One.scene.yaml", "children: [{ name: A }]"},
                                    {"Two.scene.yaml", "children: [{ name: B }]"},
                                    {"Three.scene.yaml", "children: [{ name: C }]"}}});
    const auto playStretch = [&](int coins) {
        Store::BeginStretch();
        app.Step();
        Store::SetInt("coins", coins);
        app.Step();
        EXPECT_TRUE(Store::InStretch());
    };
    app.Step();
    Store::SetInt("coins", 1);
    app.Step();

    playStretch(2);
    // Another scene that comes and goes beside it is not its own.
    Scenes::Load("Three", LoadMode::Additive);
    app.Step();
    Scenes::UnloadAsync("Three");
    app.Step();
    EXPECT_TRUE(Store::InStretch());
    app.Restart();
    EXPECT_EQ(Store::GetInt("coins"), 1) << "a quit leaves it to be put back";

    playStretch(3);
    Scenes::Load("Two");
    app.Step();
    EXPECT_FALSE(Store::InStretch());
    app.Kill();
    EXPECT_EQ(Store::GetInt("coins"), 3) << "the scene that went kept what it gave";

    // Also where the scene that goes leaves another that was loaded beside it.
    playStretch(4);
    Scenes::Load("Three", LoadMode::Additive);
    app.Step();
    Scenes::UnloadAsync("One");
    app.Step();
    EXPECT_FALSE(Store::InStretch());
    EXPECT_EQ(Scenes::Active().name, "Three");
    app.Kill();
    EXPECT_EQ(Store::GetInt("coins"), 4);
}

// A record that writes itself in as the store commits writes for the frame, before the stretch that the frame begins;
// it learns from the generation when the store has changed whole beneath it.
TEST_F(StoreTest, ARecordHeldBesideTheStoreWritesInTheFramesCommitAndSeesTheStoreChangeWhole) {
    Reopen();
    int record = 1;
    const ListenerId writer = Store::OnCommitting().Add([&] { Store::SetInt("record", record); });
    Store::BeginStretch();
    Commit();
    record = 2;
    Commit();
    const std::uint64_t generation = Store::Generation();
    Store::EndStretch();
    Store::Delete("record");
    EXPECT_EQ(Store::Generation(), generation) << "nor does a change of one entry move it";
    Store::OnCommitting().Remove(writer);

    Reopen();
    EXPECT_EQ(Store::GetInt("record"), 1) << "what the stretch's first frame wrote comes before it";
    EXPECT_NE(Store::Generation(), generation);
    const std::uint64_t opened = Store::Generation();
    Store::DeleteAll();
    EXPECT_NE(Store::Generation(), opened);
}

TEST_F(StoreTest, EveryListenerHearsOfEachTextThatChanges) {
    std::vector<std::string> heard[2];
    std::vector<ListenerId> listeners;
    for (std::vector<std::string>& by : heard)
        listeners.push_back(Store::OnTextChanged().Add(
            [&by](std::optional<std::string_view> key) { by.emplace_back(key ? *key : "every entry"); }));
    Store::SetString("name", "Ann");
    Store::SetString("name", "Ann");
    Store::SetInt("coins", 3);
    Store::SetInt("name", 1);
    Store::SetString("title", "Sir");
    Store::Delete("title");
    Store::Delete("coins");
    Store::Open(MakeMemoryBackend());
    for (const ListenerId listener : listeners)
        Store::OnTextChanged().Remove(listener);
    EXPECT_THAT(heard[0], ElementsAre("name", "name", "title", "title", "every entry"));
    EXPECT_EQ(heard[1], heard[0]);
}

/// Where a frame of a write-ahead log begins: after the log's header, frames of a header and a page each, from 1.
constexpr std::size_t FrameAt(int frame) {
    return 32 + static_cast<std::size_t>(frame - 1) * (24 + pageSize);
}

class DamagedLogTest : public StoreTest {
protected:
    /// A game that was killed after `frames` frames that each saved one change, as the first commit of this launch:
    /// its log holds one frame for each of them.
    void PlayAndDie(int frames, int from = 1) {
        const auto playAndDie = [&] {
            Reopen();
            for (int frame = from; frame < from + frames; ++frame) {
                Store::SetInt("coins", frame);
                Commit();
            }
            _exit(0);
        };
        EXPECT_EXIT(playAndDie(), testing::ExitedWithCode(0), "");
    }

    /// A save of one entry, whose log has been folded back into it.
    void BeginSave() {
        Reopen();
        Store::SetInt("coins", 0);
        Commit();
        Close();
        ASSERT_FALSE(fs::exists(logFile));
    }

    std::string LogBytes() const { return Read("save.db-wal"); }

    fs::path logFile = path.string() + "-wal";
};

// SQLite drops what follows a frame whose checksum fails: past a damaged frame lie whole commits, which are kept and
// told of; past a frame that a kill cut short, or of an earlier log, lie none.
TEST_F(DamagedLogTest, CommitsPastADamagedFrameAreKeptAndTold) {
    struct Case {
        const char* name;
        std::function<void(std::string& log)> damage;
        /// The last value that SQLite can read, and so how many of the twelve commits are lost.
        int readable;
    };
    const Case cases[] = {
        {"a bit of a page", [](std::string& log) { log[FrameAt(5) + 24 + 1000] ^= 0x10; }, 4},
        {"three bits of a page",
         [](std::string& log) {
             for (const std::size_t at : {100, 2000, 4000})
                 log[FrameAt(2) + 24 + at] ^= char(1 << (at % 8));
         },
         1},
        {"the checksum of a frame", [](std::string& log) { log[FrameAt(9) + 18] ^= 0x01; }, 8},
        // The last frame carries on from the sums of what the damaged one holds.
        {"the checksum of the last frame but one", [](std::string& log) { log[FrameAt(11) + 21] ^= 0x40; }, 10},
        {"the number of a page", [](std::string& log) { log[FrameAt(7) + 3] ^= 0x04; }, 6},
        {"the salt of a frame", [](std::string& log) { log[FrameAt(3) + 9] ^= 0x80; }, 2},
        {"the log's own header", [](std::string& log) { log[12] ^= 0x02; }, 0},
        {"two frames", [](std::string& log) { log[FrameAt(3) + 500] ^= 0x01, log[FrameAt(10) + 500] ^= 0x01; }, 2},
    };
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(path.parent_path());
        BeginSave();
        PlayAndDie(12);
        std::string damaged = LogBytes();
        ASSERT_EQ(damaged.size(), FrameAt(13));
        damage.damage(damaged);
        Write("save.db-wal", damaged);

        Reopen();
        EXPECT_EQ(Store::GetInt("coins"), damage.readable);
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, StoreNotice::Kind::LogSetAside);
        EXPECT_EQ(notices[0].lostCommits, 12 - damage.readable);
        EXPECT_EQ(fs::path(notices[0].keptAs).filename(), "save.db-wal.damaged");
        EXPECT_TRUE(Read("save.db-wal.damaged") == damaged);
        EXPECT_THAT(log, ElementsAre(HasSubstr("save.db-wal.damaged")));
        log.clear();

        // Play goes on, and the next launch has nothing more to tell.
        Store::SetInt("after", 1);
        Commit();
        const StoreEntries held = Held();
        EXPECT_EQ(held.at("after"), StoreValue(1));
    }
}

// One to three bits flipped anywhere in the frames before the last: whatever SQLite drops is told, to the commit.
TEST_F(DamagedLogTest, RandomlyDamagedLogsLoseNothingWithoutAWord) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 40; ++trial) {
        fs::remove_all(path.parent_path());
        BeginSave();
        PlayAndDie(12);
        std::string damaged = LogBytes();
        std::string flipped;
        for (int flip = std::uniform_int_distribution(1, 3)(random); flip > 0; --flip) {
            const std::size_t at = std::uniform_int_distribution(FrameAt(1), FrameAt(12) - 1)(random);
            damaged[at] ^= char(1 << std::uniform_int_distribution(0, 7)(random));
            flipped += fmt::format(" frame {} byte {}", (at - 32) / (24 + pageSize) + 1, (at - 32) % (24 + pageSize));
        }
        SCOPED_TRACE(flipped);
        Write("save.db-wal", damaged);

        Reopen();
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, StoreNotice::Kind::LogSetAside);
        EXPECT_EQ(notices[0].lostCommits, 12 - Store::GetInt("coins"));
        log.clear();
    }
}

TEST_F(DamagedLogTest, ALogThatAKillCutShortOrThatAnEarlierLogOutlastsIsNotDamage) {
    const auto noticeAfter = [&](const std::function<void(std::string & log)>& change) {
        std::string changed = LogBytes();
        change(changed);
        Write("save.db-wal", changed);
        Reopen();
        return Store::TakeNotices();
    };
    BeginSave();
    PlayAndDie(12);
    // A kill in the middle of writing the last frame.
    EXPECT_THAT(noticeAfter([](std::string& log) { log.resize(FrameAt(12) + 3000); }), IsEmpty());
    EXPECT_EQ(Store::GetInt("coins"), 11);
    Close();

    // The last frame damaged cannot be told from one that a kill cut short.
    PlayAndDie(6, 100);
    EXPECT_THAT(noticeAfter([](std::string& log) { log[FrameAt(6) + 100] ^= 1; }), IsEmpty());
    EXPECT_EQ(Store::GetInt("coins"), 104);
    Close();

    // A log that was folded back into the file begins again at the start of its file, and the frames of the earlier
    // log past its end are no longer the save's.
    PlayAndDie(300, 200);
    // Folded back every 32 pages, so that damage to it costs a few seconds of play at most.
    EXPECT_LE(fs::file_size(logFile), FrameAt(33));
    Reopen();
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
    EXPECT_EQ(Store::GetInt("coins"), 499);
    EXPECT_FALSE(fs::exists(logFile.string() + ".damaged"));
}

// SQLite drops a log whose header fails its checksum, with every commit in it. Where the damage lies in the header's
// salts, which every frame carries too, or in its checksum, which the first frame carries on from, the frames show what
// the header held: it is mended, with the damaged log kept as it was, and nothing is lost.
TEST_F(DamagedLogTest, ALogWhoseHeaderLostItsSaltsOrChecksumIsMendedFromItsFrames) {
    using enum StoreNotice::Kind;
    struct Case {
        const char* name;
        std::function<void(std::string& log)> damage;
        StoreNotice::Kind told;
        /// The last value read.
        int readable;
    };
    const Case cases[] = {
        {"a bit of the first salt", [](std::string& log) { log[17] ^= 0x08; }, Repaired, 12},
        {"a bit of the second salt", [](std::string& log) { log[23] ^= 0x01; }, Repaired, 12},
        {"both salts", [](std::string& log) { log[16] ^= 0x80, log[19] ^= 0x11, log[21] ^= 0x04; }, Repaired, 12},
        {"the checksum", [](std::string& log) { log[26] ^= 0x02, log[31] ^= 0x40; }, Repaired, 12},
        {"a salt, and a frame after it", [](std::string& log) { log[20] ^= 0x10, log[FrameAt(5) + 24 + 1000] ^= 0x10; },
         LogSetAside, 4},
        // Neither shows the other, and the frames are lost, with a word.
        {"a salt and the checksum", [](std::string& log) { log[18] ^= 0x01, log[25] ^= 0x01; }, LogSetAside, 0},
    };
    for (const bool keptBefore : {false, true}) {
        for (const Case& damage : cases) {
            SCOPED_TRACE(
                fmt::format("{}{}", damage.name, keptBefore ? ", kept by a launch killed before it went on" : ""));
            fs::remove_all(path.parent_path());
            BeginSave();
            PlayAndDie(12);
            const std::string sound = LogBytes();
            std::string damaged = sound;
            damage.damage(damaged);
            Write("save.db-wal", damaged);
            // Killed as it mended the header, where there is one to mend.
            if (keptBefore)
                Write("save.db-wal.damaged", damaged);
            if (keptBefore && damage.readable > 0)
                Write("save.db-wal.part", "the start of a mended log");

            Reopen();
            EXPECT_EQ(Store::GetInt("coins"), damage.readable);
            const std::vector<StoreNotice> notices = Store::TakeNotices();
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].kind, damage.told);
            EXPECT_EQ(notices[0].lostCommits, 12 - damage.readable);
            EXPECT_EQ(fs::path(notices[0].keptAs).filename(), "save.db-wal.damaged");
            EXPECT_TRUE(Read("save.db-wal.damaged") == damaged);
            if (damage.told == Repaired)
                EXPECT_TRUE(LogBytes() == sound) << "the header comes back as it was written";
            EXPECT_FALSE(fs::exists(logFile.string() + ".damaged-2"));
            EXPECT_FALSE(fs::exists(logFile.string() + ".part"));
            EXPECT_THAT(log, ElementsAre(HasSubstr(keptBefore ? "stopped before it went on" : "save.db-wal.damaged")));
            log.clear();

            Store::SetInt("after", 1);
            Store::Commit();
            EXPECT_EQ(Held().at("after"), StoreValue(1));
        }
    }

    // One to three bits flipped anywhere in the salts and the checksum: nothing is lost without a word.
    std::mt19937 random(7);
    for (int trial = 0; trial < 16; ++trial) {
        fs::remove_all(path.parent_path());
        BeginSave();
        PlayAndDie(12);
        std::string damaged = LogBytes();
        std::string flipped;
        for (int flip = std::uniform_int_distribution(1, 3)(random); flip > 0; --flip) {
            const int at = std::uniform_int_distribution(16, 31)(random);
            damaged[at] ^= char(1 << std::uniform_int_distribution(0, 7)(random));
            flipped += fmt::format(" byte {}", at);
        }
        SCOPED_TRACE(flipped);
        if (damaged == LogBytes())
            continue;
        Write("save.db-wal", damaged);

        Reopen();
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        if (notices[0].kind == Repaired)
            EXPECT_EQ(Store::GetInt("coins"), 12);
        else
            EXPECT_EQ(notices[0].lostCommits, 12 - Store::GetInt("coins"));
        log.clear();
    }
}

TEST_F(DamagedLogTest, ADamagedLogIsToldAgainOnlyUntilALaunchHasWrittenIntoIt) {
    BeginSave();
    PlayAndDie(12);
    std::string damaged = LogBytes();
    damaged[FrameAt(4) + 24 + 7] ^= 0x20;
    Write("save.db-wal", damaged);
    // One launch was killed while it kept the log.
    Write("save.db-wal.damaged.part", "the start of a copy");
    // The next one was killed before its first commit, which leaves the log as it was kept: the player may not have
    // heard of it yet, and the one after it, killed as soon in turn, tells it again.
    PlayAndDie(0);
    EXPECT_FALSE(fs::exists(logFile.string() + ".damaged.part"));
    EXPECT_TRUE(Read("save.db-wal.damaged") == damaged);
    EXPECT_EXIT(
        [&] {
            Reopen();
            const std::vector<StoreNotice> notices = Store::TakeNotices();
            const bool told = notices.size() == 1 && notices[0].kind == StoreNotice::Kind::LogSetAside &&
                              notices[0].lostCommits == 9 &&
                              fs::path(notices[0].keptAs) == logFile.string() + ".damaged";
            _exit(told && log.size() == 1 && log[0].find("stopped before it went on") != std::string::npos ? 0 : 1);
        }(),
        testing::ExitedWithCode(0), "");
    // This one writes its own frames over the damage, and leaves the rest of the old ones past them.
    PlayAndDie(2, 50);
    Reopen();
    EXPECT_EQ(Store::GetInt("coins"), 51);
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
    EXPECT_FALSE(fs::exists(logFile.string() + ".damaged-2"));
}

TEST_F(StoreTest, UnreadableSavesAreSetAside) {
    std::vector<std::string> keptAs;
    for (const char* garbage : {"first garbage", "second garbage"}) {
        Close();
        folder.Write("game/save.db", garbage);
        Reopen();
        // The second is told that what could not be read was taken from the copy that the first launch kept.
        for (const StoreNotice& notice : Store::TakeNotices())
            keptAs.push_back(std::filesystem::path(notice.keptAs).filename());
    }
    EXPECT_THAT(keptAs, ElementsAre("save.db.unreadable", "save.db.unreadable-2"));
    EXPECT_THAT(Store::TakeNotices(), testing::IsEmpty());
    EXPECT_EQ(folder.Read("game/save.db.unreadable"), "first garbage");
    EXPECT_EQ(folder.Read("game/save.db.unreadable-2"), "second garbage");
    EXPECT_THAT(log, ElementsAre(HasSubstr("save.db.unreadable"), HasSubstr("save.db.unreadable-2")));
}

TEST_F(StoreTest, RefusesASaveThatItCannotWrite) {
    const auto refusal = [](const char* reason) { return ThrowsMessage<std::runtime_error>(HasSubstr(reason)); };
    const auto open = [this] { OpenSaveFile(path); };
    Reopen();
    Reopen();
    EXPECT_THAT(open, refusal("another copy of the game"));
    EXPECT_THAT([this] { OpenSaveFile(folder.Path()); }, refusal("there is a folder in its place"));

    Close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // Nothing is read-only to root.
    if (geteuid() != 0)
        EXPECT_THAT(open, refusal("read-only"));
}

TEST_F(StoreTest, AFailedCommitIsReportedOnceAndTriedAgain) {
    struct FailingDisk final : StoreBackend {
        explicit FailingDisk(bool full) : full(full) {}
        StoreEntries Load() override { return {}; }
        void Save(std::span<const Change> changes, When) override {
            attempts.push_back(changes.size());
            if (attempts.size() == 2 || attempts.size() == 3)
                full ? throw DiskFullError("no room") : throw std::runtime_error("broken");
        }

        bool full;
        std::vector<size_t> attempts;
    };
    using enum StoreNotice::Kind;
    for (const auto& [full, problem, told] :
         {std::tuple(false, "broken", CannotSave), {true, "disk is full", DiskFull}}) {
        log.clear();
        const auto disk = std::make_shared<FailingDisk>(full);
        Store::Open(disk);
        Store::SetInt("price", 1);
        Commit();
        for (int frame = 0; frame < 4; ++frame) {
            Store::SetInt(fmt::format("item {}", frame), 1);
            Commit();
        }
        EXPECT_THAT(disk->attempts, ElementsAre(1, 1, 2, 3, 1)) << problem;
        EXPECT_THAT(log, ElementsAre(HasSubstr(problem), HasSubstr("saved again")));
        EXPECT_THAT(Store::TakeNotices(),
                    ElementsAre(Field(&StoreNotice::kind, told), Field(&StoreNotice::kind, SavedAgain)));
    }
}

// A backend that writes as it is given the changes, and refuses the last ones, has nothing of them to write as it
// closes: the close still tells of them.
TEST_F(StoreTest, TheCloseTellsOfTheChangesThatTheLastCommitCouldNotSave) {
    struct BrokenDisk final : StoreBackend {
        StoreEntries Load() override { return {}; }
        void Save(std::span<const Change>, When) override { throw std::runtime_error("broken"); }
    };
    Store::Open(std::make_shared<BrokenDisk>());
    Store::SetInt("coins", 1);
    Store::SetInt("gems", 2);
    const std::optional<UnsavedAtClose> unsaved = Store::Close();
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved->entries, 2u);
    EXPECT_EQ(unsaved->reason, "broken");
    EXPECT_EQ(unsaved->gaveUpAfter, std::nullopt);
    EXPECT_THAT(log, ElementsAre(HasSubstr("broken"), HasSubstr("could not be saved as the game closed, and is lost: "
                                                                "2 entries")));
    Store::TakeNotices();
}

TEST_F(StoreTest, ACommitAskedToGoAtOnceSaysSoOnceAlsoWithNothingOfItsOwn) {
    struct Recording final : StoreBackend {
        StoreEntries Load() override { return {}; }
        void Save(std::span<const Change> changes, When when) override {
            commits.emplace_back(changes.size(), when);
            if (std::exchange(fail, false))
                throw std::runtime_error("broken");
        }

        std::vector<std::pair<std::size_t, When>> commits;
        bool fail = false;
    };
    const auto disk = std::make_shared<Recording>();
    Store::Open(disk);
    Store::SetInt("coins", 1);
    Store::Commit();
    Store::SetInt("coins", 2);
    Store::SaveNow();
    Store::Commit();
    // Nothing changed, and nothing was asked: the backend hears nothing.
    Store::Commit();
    Store::SaveNow();
    Store::Commit();
    Store::SetInt("coins", 3);
    Store::Commit();
    // One that fails is tried again as it was asked for: still at once.
    Store::SetInt("coins", 4);
    Store::SaveNow();
    disk->fail = true;
    Store::Commit();
    Store::Commit();
    Store::Commit();
    using enum StoreBackend::When;
    EXPECT_THAT(disk->commits,
                ElementsAre(Pair(1, Soon), Pair(1, Now), Pair(0, Now), Pair(1, Soon), Pair(1, Now), Pair(1, Now)));
    Store::TakeNotices();

    // Within a stretch, a commit whose every change the stretch would put back after a kill may wait with it; one that
    // changes anything else may not: a setting, an entry written in the frame that begins the stretch, or after its
    // end.
    Store::KeepThroughStretches("SETTING_");
    disk->commits.clear();
    Store::BeginStretch();
    Store::SetInt("coins", 5);
    Store::Commit();
    Store::SetInt("coins", 6);
    Store::Commit();
    Store::SetInt("coins", 7);
    Store::Commit();
    Store::SetInt("gems", 1);
    Store::Commit();
    Store::Delete("gems");
    Store::Commit();
    Store::SetInt("coins", 8);
    Store::SetInt("SETTING_VOLUME", 1);
    Store::Commit();
    Store::SetInt("SETTING_VOLUME", 2);
    Store::Commit();
    Store::SetInt("coins", 9);
    Store::SaveNow();
    Store::Commit();
    Store::EndStretch();
    Store::Commit();
    EXPECT_THAT(disk->commits,
                ElementsAre(Pair(3, Soon), Pair(5, WithStretch), Pair(1, WithStretch), Pair(5, WithStretch),
                            Pair(1, WithStretch), Pair(2, Soon), Pair(1, Soon), Pair(1, Now), Pair(6, Soon)));
}

/// A file that SQLite still opens, but whose check fails, which of the committed entries must come through, and what
/// the player is told: that the save was repaired, or, when a read may have missed entries, that some may be lost.
struct Damage {
    const char* name;
    std::function<void(std::string& file)> damage;
    std::function<bool(const std::string& file, const std::string& key)> mustSurvive;
    StoreNotice::Kind told = StoreNotice::Kind::Repaired;
};

TEST_F(StoreTest, ADamagedSaveIsKeptAndWrittenAgainWithAllThatCanBeRead) {
    const auto always = [](const std::string&, const std::string&) { return true; };
    const Damage damages[] = {
        {"a flipped byte in a key, which leaves it out of order",
         [](std::string& file) { file[file.find("key-123", LeafHolding(file, "key-123")) + 2] = 'z'; },
         [](const std::string&, const std::string& key) { return key != "key-123"; }},
        {"a wrong count of free pages", [](std::string& file) { file[39] ^= 4; }, always},
        {"an entry of an unknown kind",
         [this](std::string& file) {
             Execute(path, "UPDATE entries SET kind = 7 WHERE key = 'key-123'");
             file = Read("save.db");
         },
         [](const std::string&, const std::string& key) { return key != "key-123"; }, StoreNotice::Kind::Restored},
        {"a damaged leaf, which no read gets past",
         [](std::string& file) { file[LeafHolding(file, "key-123")] = char(0xff); },
         [](const std::string& file, const std::string& key) {
             const std::size_t leaf = LeafHolding(file, "key-123");
             return file.substr(leaf, pageSize).find(key) == std::string::npos;
         },
         StoreNotice::Kind::Restored},
        {"the last page cut in half", [](std::string& file) { file.resize(file.size() - pageSize / 2); },
         // What lay on that page may be lost.
         [](const std::string& file, const std::string& key) {
             return file.find(key, file.size() - pageSize) == std::string::npos;
         },
         StoreNotice::Kind::Restored},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(path.parent_path());
        StoreEntries committed = ManyEntries(1000);
        Reopen();
        Commit(committed);
        // Free pages, for the free list to be damaged.
        for (int number = 200; number < 600; ++number) {
            committed.erase(fmt::format("key-{}", number));
            Store::Delete(fmt::format("key-{}", number));
        }
        Commit();
        Close();

        std::string file = Read("save.db");
        const std::string sound = file;
        damage.damage(file);
        Write("save.db", file);
        Reopen();
        EXPECT_EQ(KeptAs(damage.told), "save.db.damaged");
        EXPECT_TRUE(Read("save.db.damaged") == file);
        EXPECT_FALSE(fs::exists(path.string() + ".damaged-wal"));
        EXPECT_THAT(log, ElementsAre(HasSubstr("save.db.damaged")));
        log.clear();

        // Play goes on, on the new file.
        Store::SetInt("after", 1);
        Commit();
        const StoreEntries held = Held();
        EXPECT_EQ(held.at("after"), StoreValue(1));
        std::size_t lost = 0;
        for (const auto& [key, value] : committed) {
            if (damage.mustSurvive(sound, key))
                EXPECT_TRUE(held.contains(key) && held.at(key) == value) << key;
            lost += !held.contains(key);
        }
        EXPECT_LT(lost, 200u);
    }
}

// Whatever the damage, the file is kept as it was or set aside as it was, and what the game then plays on is sound.
TEST_F(StoreTest, RandomlyDamagedSavesAreKeptAsTheyWere) {
    Reopen();
    Commit(ManyEntries(800));
    Close();
    const std::string sound = Read("save.db");
    std::mt19937 flip(1);
    std::map<std::string, int> outcomes;
    for (int round = 0; round < 100; ++round) {
        Close();
        fs::remove_all(path.parent_path());
        std::string file = sound;
        for (int flips = 1 + round % 3; flips > 0; --flips)
            file[flip() % file.size()] ^= char(1 << flip() % 8);
        Write("save.db", file);

        Reopen();
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        ++outcomes[notices.empty() ? "kept" : fs::path(notices[0].keptAs).extension().string()];
        if (notices.empty()) {
            EXPECT_TRUE(Read("save.db") == file) << round;
        } else {
            EXPECT_EQ(notices.size(), 1u);
            EXPECT_TRUE(Read(fs::path(notices[0].keptAs).filename()) == file) << round;
            EXPECT_EQ(log.size(), 1u);
            log.clear();
            Held();
        }
    }
    // Each happens.
    EXPECT_THAT(outcomes, ElementsAre(testing::Key(".damaged"), testing::Key(".unreadable"), testing::Key("kept")));
}

TEST_F(StoreTest, ADamagedPageMetAtALaterCommitLosesNothingThatTheGameHolds) {
    StoreEntries committed = MoreThanSQLiteCaches();
    Reopen();
    Commit(committed);
    Close();

    Reopen();
    Store::SetInt("key-2000", 1);
    Commit();
    std::string file = Read("save.db");
    file[LeafHolding(file, "key-0001")] = char(0xff);
    Write("save.db", file);
    const std::string log = Read("save.db-wal");
    ASSERT_FALSE(log.empty());

    Store::SetInt("key-0001", 2);
    Store::Delete("key-0002");
    Commit();
    EXPECT_EQ(KeptAs(StoreNotice::Kind::Repaired), "save.db.damaged");
    EXPECT_TRUE(Read("save.db.damaged") == file);
    EXPECT_TRUE(Read("save.db.damaged-wal") == log);
    EXPECT_THAT(this->log, ElementsAre(HasSubstr("malformed")));
    this->log.clear();

    committed["key-2000"] = 1;
    committed["key-0001"] = 2;
    committed.erase("key-0002");
    EXPECT_EQ(Store::GetInt("key-0001"), 2);
    EXPECT_TRUE(Held() == committed);
}

TEST_F(StoreTest, ADamagedPageThatNoCommitReadsLosesNothingWhenTheGameCloses) {
    // Small enough for SQLite to hold all of it in memory, so that no commit reads the damaged page again.
    StoreEntries committed = ManyEntries(800);
    Reopen();
    Commit(committed);
    Close();

    Reopen();
    Commit({{"key-799", 1}});
    std::string file = Read("save.db");
    file[LeafHolding(file, "key-001")] = char(0xff);
    Write("save.db", file);
    const std::string log = Read("save.db-wal");
    Commit({{"key-400", 2}});
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
    Close();

    EXPECT_TRUE(Read("save.db.damaged") == file);
    EXPECT_TRUE(Read("save.db.damaged-wal").starts_with(log));
    EXPECT_THAT(this->log, ElementsAre(HasSubstr("found as the game closed it")));
    this->log.clear();
    committed["key-799"] = 1;
    committed["key-400"] = 2;
    EXPECT_TRUE(Held() == committed);
}

TEST_F(StoreTest, ADamagedPageMetOnAFullDiskIsToldAsAFullDiskAndRepairedOnceThereIsRoom) {
    // Room for the save, the copy of it that the launch keeps, and the new one that takes its place.
    Testing::SmallDisk disk(10 << 20);
    if (!disk.Mounted())
        return;
    path = disk.Path() / "save.db";
    StoreEntries committed = MoreThanSQLiteCaches();
    Reopen();
    Commit(committed);
    Close();
    Reopen();
    std::string file = folder.Read(path);
    file[LeafHolding(file, "key-0001")] = char(0xff);
    std::ofstream(path, std::ios::binary | std::ios::in).write(file.data(), std::ssize(file));
    disk.Fill();

    using enum StoreNotice::Kind;
    for (int frame = 0; frame < 3; ++frame)
        Commit({{"key-0001", frame}});
    EXPECT_THAT(Store::TakeNotices(), ElementsAre(Field(&StoreNotice::kind, DiskFull)));
    EXPECT_THAT(this->log, ElementsAre(HasSubstr("disk is full")));
    EXPECT_TRUE(folder.Read(path) == file);

    disk.MakeRoom();
    Commit({{"key-0002", 3}});
    EXPECT_THAT(Store::TakeNotices(),
                ElementsAre(Field(&StoreNotice::kind, Repaired), Field(&StoreNotice::kind, SavedAgain)));
    EXPECT_TRUE(folder.Read(path.string() + ".damaged") == file);
    this->log.clear();
    committed["key-0001"] = 2;
    committed["key-0002"] = 3;
    EXPECT_TRUE(Held() == committed);
}

TEST_F(StoreTest, AFileThatIsNotExactlyASaveOfOursIsSetAsideAsItWas) {
    const std::string ours = "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
    const std::pair<const char*, std::string> foreigners[] = {
        {"no primary key", "CREATE TABLE entries (key TEXT, kind INTEGER NOT NULL, value);"
                           "INSERT INTO entries VALUES ('coins', 0, 10), ('coins', 0, 1094);"},
        {"a check", "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL CHECK (kind > 5), value) "
                    "WITHOUT ROWID;"},
        {"a trigger that refuses writes",
         ours + "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'no'); END;"},
        {"an index", ours + "CREATE INDEX byValue ON entries (value);"},
        {"another table beside ours", ours + "CREATE TABLE notes (text);"},
        {"another program's", "CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('A', '1');"},
    };
    for (const auto& [name, sql] : foreigners) {
        SCOPED_TRACE(name);
        Close();
        fs::remove_all(path.parent_path());
        fs::create_directories(path.parent_path());
        Execute(path, sql);
        const std::string file = Read("save.db");

        Reopen();
        EXPECT_EQ(KeptAs(StoreNotice::Kind::SetAside), "save.db.unreadable");
        EXPECT_TRUE(Read("save.db.unreadable") == file);
        EXPECT_FALSE(fs::exists(path.string() + ".unreadable-wal"));
        EXPECT_THAT(Store::Keys(), IsEmpty());
        Store::SetInt("coins", 5);
        Commit();
        EXPECT_TRUE(Held() == StoreEntries({{"coins", 5}}));
        EXPECT_THAT(log, ElementsAre(HasSubstr("something other than a save")));
        log.clear();
    }
}

TEST_F(StoreTest, TwoCopiesStartedAtOnceOnAnUnreadableSaveLetOnePlay) {
    for (int round = 0; round < 30; ++round) {
        fs::remove_all(path.parent_path());
        Write("save.db", "garbage");
        int start[2], report[2], stop[2];
        ASSERT_EQ(pipe(start) | pipe(report) | pipe(stop), 0);
        pid_t copies[2];
        for (pid_t& copy : copies) {
            copy = fork();
            ASSERT_GE(copy, 0);
            if (copy == 0) {
                close(start[1]);
                close(stop[1]);
                char nothing;
                [[maybe_unused]] ssize_t ignored = read(start[0], &nothing, 1);
                char outcome = 'P';
                std::shared_ptr<StoreBackend> save;
                try {
                    // The copy that comes second waits for the first to let go, which the first does only once both
                    // have told how they fared: a short wait ends in the same refusal as a launch's half second,
                    // without thirty rounds of waiting that out.
                    save = OpenSaveFile(path, std::chrono::milliseconds(20));
                    const StoreValue round(1);
                    save->Save({{{"played", &round}}}, Engine::StoreBackend::When::Now);
                    // On the disk before the copy tells how it fared, and ends without a close.
                    save->Flush();
                } catch (const std::runtime_error& error) {
                    outcome = std::string_view(error.what()).find("another copy of the game is using it") !=
                                      std::string_view::npos
                                  ? 'R'
                                  : 'E';
                    if (outcome == 'E')
                        fmt::print(stderr, "{}\n", error.what());
                }
                ignored = write(report[1], &outcome, 1);
                ignored = read(stop[0], &nothing, 1);
                _exit(0);
            }
        }
        close(start[1]);
        close(start[0]);
        close(report[1]);
        close(stop[0]);
        char outcomes[3] = {};
        EXPECT_EQ(read(report[0], outcomes, 1) + read(report[0], outcomes + 1, 1), 2);
        std::sort(outcomes, outcomes + 2);
        EXPECT_STREQ(outcomes, "PR") << round;
        close(stop[1]);
        close(report[0]);
        for (const pid_t copy : copies)
            waitpid(copy, nullptr, 0);

        EXPECT_EQ(Read("save.db.unreadable"), "garbage");
        EXPECT_FALSE(fs::exists(path.string() + ".unreadable-2")) << round;
        EXPECT_TRUE(Held() == StoreEntries({{"played", 1}})) << round;
    }
}

TEST_F(StoreTest, ASaveRemovedWhileTheGameRunsIsWrittenAgain) {
    Reopen();
    Store::SetInt("before", 1);
    Commit();
    fs::remove_all(path.parent_path());
    Store::SetInt("after", 2);
    Commit();
    Store::SetInt("later", 3);
    Commit();
    EXPECT_THAT(log, ElementsAre(HasSubstr("was removed while the game ran")));
    log.clear();
    EXPECT_TRUE(Held() == StoreEntries({{"before", 1}, {"after", 2}, {"later", 3}}));

    // Also when no commit follows before the game closes.
    Reopen();
    fs::remove(path);
    Close();
    EXPECT_THAT(log, ElementsAre(HasSubstr("was removed while the game ran")));
    log.clear();
    EXPECT_TRUE(Held() == StoreEntries({{"before", 1}, {"after", 2}, {"later", 3}}));
}

/// The entries that the game plays with.
StoreEntries Playing() {
    StoreEntries entries;
    for (const std::string& key : Store::Keys()) {
        if (Store::GetString(key, "\x01") != "\x01" || Store::GetString(key, "\x02") != "\x02")
            entries.emplace(key, Store::GetString(key));
        else if (Store::GetInt(key, 1) == Store::GetInt(key, 2))
            entries.emplace(key, Store::GetInt(key));
        else
            entries.emplace(key, Store::GetFloat(key));
    }
    return entries;
}

/// Runs `play` in a copy of this process that is then killed, with no chance to tidy up.
void PlayAndDie(const std::function<void()>& play) {
    EXPECT_EXIT(
        [&] {
            play();
            _exit(0);
        }(),
        testing::ExitedWithCode(0), "");
}

/// 300 entries, and a copy that was killed after it changed one, which is still in the log. Gives what the save holds.
StoreEntries StoreTest::KillWithAChangeInTheLog() {
    Reopen();
    Commit(ManyEntries(300));
    Close();
    PlayAndDie([this] {
        Reopen();
        Commit({{"key-299", -1}});
    });
    EXPECT_FALSE(Read("save.db-wal").empty());
    StoreEntries held = ManyEntries(300);
    held["key-299"] = -1;
    return held;
}

// A copy killed as it puts a save that it wrote again in place, with the new one whole and its own log still beside the
// path, leaves that log beside no file. The new one holds what the log held: the next launch plays on it, keeps no log
// and tells of no loss.
TEST_F(StoreTest, ASaveWrittenAgainPutInPlaceAfterAKillKeepsNotTheGamesOwnLog) {
    const StoreEntries expected = KillWithAChangeInTheLog();
    std::string written;
    {
        const Testing::TemporaryFolder twin;
        Store::Open(OpenSaveFile(twin.Path() / "save.db"));
        Commit(expected);
        Close();
        written = twin.Read("save.db");
    }
    fs::remove(path);
    Write("save.db.new", written);

    Reopen();
    EXPECT_TRUE(Playing() == expected);
    EXPECT_EQ(KeptAs(StoreNotice::Kind::WrittenAgain), "");
    for (const fs::directory_entry& file : fs::directory_iterator(path.parent_path()))
        EXPECT_THAT(file.path().filename().string(), testing::AnyOf("save.db", "save.db-wal", "save.db.copy"));
    log.clear();
    EXPECT_TRUE(Held() == expected);
}

// The states that a copy killed while it repairs a save can leave, step by step, and the state that an older build left
// between its renames. Each launch after one of them plays on every entry, once, with the damaged save and its log
// kept.
TEST_F(StoreTest, ARepairThatWasKilledIsFinishedOrUndoneAtTheNextLaunch) {
    const StoreEntries expected = KillWithAChangeInTheLog();
    // A wrong count of free pages, which loses nothing.
    std::string damaged = Read("save.db");
    damaged[39] ^= 4;
    const std::string damagedLog = Read("save.db-wal");

    // The new save as the repair writes it, in a twin of the folder.
    std::string repaired;
    {
        const Testing::TemporaryFolder twin;
        twin.Write("save.db", damaged);
        twin.Write("save.db-wal", damagedLog);
        OpenSaveFile(twin.Path() / "save.db");
        repaired = twin.Read("save.db");
        log.clear();
    }

    const auto link = [this](const std::string& from, const std::string& to) {
        fs::create_hard_link(path.parent_path() / from, path.parent_path() / to);
    };
    struct State {
        const char* name;
        std::function<void()> leave;
        /// What the player is told: an older build's state does not say why the save was being replaced.
        StoreNotice::Kind told = StoreNotice::Kind::Repaired;
        const char* keptAs = "save.db.damaged";
    };
    const State states[] = {
        {"before the first step", [] {}},
        {"with the old save kept, and the new one not yet whole",
         [&] {
             link("save.db", "save.db.damaged");
             link("save.db-wal", "save.db.damaged-wal");
             Write("save.db.new", repaired.substr(0, repaired.size() / 2));
         }},
        {"with the new one whole",
         [&] {
             link("save.db", "save.db.damaged");
             link("save.db-wal", "save.db.damaged-wal");
             Write("save.db.new", repaired);
         }},
        {"with the old log removed from beside the old save",
         [&] {
             link("save.db", "save.db.damaged");
             link("save.db-wal", "save.db.damaged-wal");
             Write("save.db.new", repaired);
             fs::remove(path.string() + "-wal");
         }},
        // The new one says that it took nothing from the copy, which the damaged one did not need.
        {"with the new one whole, beside a copy of a sound save",
         [&] {
             link("save.db", "save.db.damaged");
             link("save.db-wal", "save.db.damaged-wal");
             Write("save.db.new", repaired);
             Write("save.db.copy", repaired);
         }},
        // Whether its new one took from the copy what the damaged one could not give, it does not say.
        {"by an older build, with the new one whole, beside a copy of a sound save",
         [&] {
             link("save.db", "save.db.damaged");
             link("save.db-wal", "save.db.damaged-wal");
             Write("save.db.new", repaired);
             Execute(path.string() + ".new", "PRAGMA user_version = 0");
             Write("save.db.copy", repaired);
         },
         StoreNotice::Kind::Restored},
        {"by an older build, with the old save moved aside and the new one not yet moved in",
         [&] {
             fs::rename(path, path.string() + ".damaged");
             fs::rename(path.string() + "-wal", path.string() + ".damaged-wal");
             Write("save.db.new", repaired);
         },
         StoreNotice::Kind::WrittenAgain, ""},
    };
    for (const auto& [name, leave, told, keptAs] : states) {
        SCOPED_TRACE(name);
        fs::remove_all(path.parent_path());
        Write("save.db", damaged);
        Write("save.db-wal", damagedLog);
        leave();

        Reopen();
        EXPECT_TRUE(Playing() == expected);
        EXPECT_EQ(KeptAs(told), keptAs);
        EXPECT_TRUE(Read("save.db.damaged") == damaged);
        EXPECT_TRUE(Read("save.db.damaged-wal") == damagedLog);
        EXPECT_FALSE(fs::exists(path.string() + ".damaged-2"));
        EXPECT_FALSE(fs::exists(path.string() + ".new"));
        EXPECT_THAT(log, ElementsAre(HasSubstr("save.db")));
        log.clear();
        EXPECT_TRUE(Held() == expected);
    }
}

// A repair met at a commit that cannot put its new file in place leaves the damaged one, and is tried again, from what
// the game holds, until it can.
TEST_F(StoreTest, ARepairThatFailsIsTriedAgainUntilSavingGoesOn) {
    struct Obstacle {
        const char* name;
        /// Where it lies, and whether it is a name that leads in a circle or a folder with something in it.
        const char* at;
        bool circle;
        /// The name that the damaged save is kept under.
        const char* keptAs;
    };
    const Obstacle obstacles[] = {
        {"a name that leads in a circle, where the damaged save would be kept", "save.db.damaged", true,
         "save.db.damaged-2"},
        {"a folder where the save's journal would be, which cannot be removed", "save.db-journal", false,
         "save.db.damaged"},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        Close();
        fs::remove_all(path.parent_path());
        StoreEntries committed = MoreThanSQLiteCaches();
        Reopen();
        Commit(committed);
        Close();
        Reopen();
        Commit({{"key-2000", 1}});
        std::string file = Read("save.db");
        file[LeafHolding(file, "key-0001")] = char(0xff);
        Write("save.db", file);
        const fs::path at = path.parent_path() / obstacle.at;
        if (obstacle.circle) {
            fs::create_symlink(at.filename(), at);
        } else {
            fs::create_directories(at / "inside");
        }

        for (int frame = 0; frame < 3; ++frame)
            Commit({{fmt::format("key-000{}", frame + 1), -frame}});
        fs::remove_all(at);
        Commit({{"key-0004", 4}});
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        EXPECT_THAT(notices, testing::Contains(Field(&StoreNotice::kind, StoreNotice::Kind::Repaired)));
        EXPECT_TRUE(Read(obstacle.keptAs) == file);
        log.clear();
        committed["key-2000"] = 1;
        for (int frame = 0; frame < 3; ++frame)
            committed[fmt::format("key-000{}", frame + 1)] = -frame;
        committed["key-0004"] = 4;
        EXPECT_TRUE(Held() == committed);
    }
}

TEST_F(StoreTest, ASaveRemovedWhileTheGameRunsKeepsASecondCopyOffAndIsWrittenAgain) {
    Reopen();
    Commit({{"coins", 5}});
    fs::remove(path);
    EXPECT_THAT([this] { OpenSaveFile(path); },
                ThrowsMessage<std::runtime_error>(HasSubstr("another copy of the game is using it")));
    Commit({{"gems", 1}});
    EXPECT_EQ(KeptAs(StoreNotice::Kind::WrittenAgain), "");
    log.clear();
    EXPECT_TRUE(Held() == StoreEntries({{"coins", 5}, {"gems", 1}}));
}

TEST_F(StoreTest, ASavePutInPlaceWhileTheGameRunsIsKeptAndTheGamesOwnWrittenInItsPlace) {
    const std::pair<const char*, std::function<void(const fs::path& theirs)>> ways[] = {
        {"renamed over it", [this](const fs::path& theirs) { fs::rename(theirs, path); }},
        // As a file manager copies: a new file, which then takes the save's name.
        {"copied over it",
         [this](const fs::path& theirs) {
             fs::copy_file(theirs, path.string() + ".part");
             fs::rename(path.string() + ".part", path);
         }},
    };
    for (const auto& [name, putInPlace] : ways) {
        SCOPED_TRACE(name);
        Close();
        fs::remove_all(path.parent_path());
        // Another save, such as an older one that the player puts back.
        const Testing::TemporaryFolder other;
        {
            const StoreValue coins(100);
            OpenSaveFile(other.Path() / "save.db")->Save({{{"coins", &coins}}}, Engine::StoreBackend::When::Now);
        }
        const std::string theirs = other.Read("save.db");

        Reopen();
        Commit({{"coins", 5}});
        putInPlace(other.Path() / "save.db");
        Commit({{"gems", 1}});
        EXPECT_EQ(KeptAs(StoreNotice::Kind::Replaced), "save.db.replaced");
        EXPECT_TRUE(Read("save.db.replaced") == theirs);
        EXPECT_FALSE(fs::exists(path.string() + ".replaced-wal"));
        EXPECT_THAT(log, ElementsAre(HasSubstr("was replaced while the game ran")));
        log.clear();
        Commit({{"gems", 2}});
        EXPECT_TRUE(Held() == StoreEntries({{"coins", 5}, {"gems", 2}}));
    }
}

TEST_F(StoreTest, ALogRemovedUnderTheGameLosesNothingAtAKill) {
    Reopen();
    Commit(ManyEntries(10));
    Close();
    PlayAndDie([this] {
        Reopen();
        Commit({{"key-000", -1}});
        fs::remove(path.string() + "-wal");
        Commit({{"key-001", -2}});
    });
    Reopen();
    EXPECT_EQ(Store::GetInt("key-000"), -1);
    EXPECT_EQ(Store::GetInt("key-001"), -2);
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
}

// While nothing changes, no commit looks at the path; the writer does, about once a second, and mends what it finds
// before a kill can lose it: the log that SQLite still writes into, or the save, which the launch after the kill would
// take from the copy, without what was played since the copy was made.
TEST_F(StoreTest, ALogOrASaveRemovedWhileTheGameIsIdleLosesNothingAtAKill) {
    for (const std::string ending : {"-wal", ""}) {
        SCOPED_TRACE(ending.empty() ? "the save" : "the log");
        Reopen();
        Commit(ManyEntries(10));
        Close();
        PlayAndDie([&] {
            Reopen();
            for (int frame = 0; frame < 12; ++frame)
                Commit({{fmt::format("key-{:03}", frame), -frame}});
            fs::remove(path.string() + ending);
            std::this_thread::sleep_for(2s);
        });
        Reopen();
        for (int frame = 0; frame < 12; ++frame)
            EXPECT_EQ(Store::GetInt(fmt::format("key-{:03}", frame)), -frame) << frame;
        EXPECT_THAT(Store::TakeNotices(), IsEmpty());
        Close();
        log.clear();
    }
}

// While what a stretch puts back waits on the writer, the writer still looks at the save: a save or a log removed, or a
// file put in the save's place, is met within a second and told in the next frame, and a kill after it costs only what
// the stretch puts back.
TEST_F(StoreTest, ASaveOrALogChangedUnderAStretchThatWaitsIsMetAndToldAndAKillCostsOnlyTheStretch) {
    constexpr std::string_view replaced = "replaced";
    for (const std::string_view how : std::array<std::string_view, 3>{"-wal", "", replaced}) {
        SCOPED_TRACE(how == replaced ? "a file in its place" : how.empty() ? "the save removed" : "the log removed");
        Reopen();
        Commit(ManyEntries(10));
        Close();
        const auto playAndDie = [&] {
            Reopen();
            Commit({{"coins", 1}});
            Store::BeginStretch();
            Commit();
            for (int frame = 0; frame < 12; ++frame) {
                Store::SetInt(fmt::format("key-{:03}", frame), 100 + frame);
                Store::Commit();
            }
            if (how == replaced) {
                fs::copy_file(path, path.string() + ".other");
                fs::rename(path.string() + ".other", path);
            } else {
                fs::remove(path.string() + std::string(how));
            }
            std::this_thread::sleep_for(SaveWriter::lookEvery + 1s);
            // Called by name: the printer that another file of these tests instantiates for a notice may not know it.
            for (const StoreNotice& notice : Store::TakeNotices()) {
                std::cerr << "told ";
                PrintTo(notice, &std::cerr);
                std::cerr << "\n";
            }
            for (const std::string& line : log)
                std::cerr << "logged " << line << "\n";
            _exit(0);
        };
        EXPECT_EXIT(playAndDie(), testing::ExitedWithCode(0),
                    how == replaced ? "told Replaced .*save.db.replaced"
                    : how.empty()   ? "told WrittenAgain"
                                    : "logged The log of the save file .* was removed");
        Reopen();
        EXPECT_EQ(Store::GetInt("coins"), 1);
        for (int key = 0; key < 12; ++key)
            EXPECT_EQ(Store::GetInt(fmt::format("key-{:03}", key), -1), key < 10 ? key : -1) << key;
        EXPECT_THAT(log, ElementsAre(HasSubstr("back at the start")));
        Close();
        log.clear();
        fs::remove_all(path.parent_path());
    }
}

// A warm frame hands its changes to the writer in the room of those that were written before.
TEST_F(StoreTest, AWarmFrameAllocatesNothingForTheSaveOnDisk) {
    Reopen();
    Commit(ManyEntries(100));
    const std::string record(100, 'r');
    std::vector<std::string> keys;
    for (int number = 0; number < 100; ++number)
        keys.push_back(fmt::format("a long key of the kind that the game writes, number {:03}", number));
    const auto frame = [&](int number) {
        Store::SetInt("coins", number);
        Store::SetFloat("clock", float(number) / 60);
        Store::SetString("record", record);
        Store::SetInt(keys[number % 100], number);
        Store::Commit();
    };
    for (int number = 0; number < 200; ++number)
        frame(number);
    ASSERT_TRUE(Store::Flush());
    for (int number = 0; number < 200; ++number)
        frame(number);
    ASSERT_TRUE(Store::Flush());

    const Testing::AllocationCounter allocations;
    for (int number = 0; number < 200; ++number) {
        frame(number);
        // Some frames come while the writer writes, some between its commits.
        if (number % 50 == 0)
            std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    ASSERT_TRUE(Store::Flush());
    EXPECT_EQ(Store::GetInt("coins"), 199);
    EXPECT_EQ(Held().at("coins"), StoreValue(199));
}

TEST_F(StoreTest, ALogBesideAnEmptyOrMissingFileIsReadAndKept) {
    // The player is told of what is there to find: without a file, its log.
    const std::tuple<const char*, std::function<void()>, const char*> losses[] = {
        {"an empty file", [this] { fs::resize_file(path, 0); }, "save.db.damaged"},
        {"no file", [this] { fs::remove(path); }, "save.db.damaged-wal"},
    };
    for (const auto& [name, lose, kept] : losses) {
        SCOPED_TRACE(name);
        Close();
        fs::remove_all(path.parent_path());
        // A new save whose first session was killed: what it played is in the log.
        PlayAndDie([this] {
            Reopen();
            Commit(ManyEntries(300));
        });
        const std::string log = Read("save.db-wal");
        ASSERT_FALSE(log.empty());
        lose();

        Reopen();
        EXPECT_TRUE(Playing() == ManyEntries(300));
        EXPECT_EQ(KeptAs(StoreNotice::Kind::Repaired), kept);
        EXPECT_TRUE(Read("save.db.damaged-wal") == log);
        this->log.clear();
    }
}

// The launch looks at the log after it has finished what a killed repair left, and before it reads a log beside an
// empty file: it tells of the damage once, and keeps the log once, whatever it mends beside it.
TEST_F(DamagedLogTest, ADamagedLogIsKeptAndToldOnceBesideWhatTheLaunchMends) {
    // A new save whose first session was killed, so that the log holds all of it: 300 entries, then 12 frames of a
    // change each, the fifth of which is damaged.
    const auto leaveDamagedLog = [&] {
        fs::remove_all(path.parent_path());
        EXPECT_EXIT(
            [&] {
                Reopen();
                Commit(ManyEntries(300));
                for (int frame = 1; frame <= 12; ++frame)
                    Commit({{"coins", frame}});
                _exit(0);
            }(),
            testing::ExitedWithCode(0), "");
        std::string damaged = LogBytes();
        const int frames = static_cast<int>((damaged.size() - 32) / (24 + pageSize));
        damaged[FrameAt(frames - 7) + 24 + 1000] ^= 0x10;
        Write("save.db-wal", damaged);
        return damaged;
    };
    StoreEntries expected = ManyEntries(300);
    expected["coins"] = 4;
    // The new save as a repair of the empty file writes it, in a twin of the folder.
    std::string repaired;
    {
        const std::string damaged = leaveDamagedLog();
        const Testing::TemporaryFolder twin;
        twin.Write("save.db", "");
        twin.Write("save.db-wal", damaged);
        OpenSaveFile(twin.Path() / "save.db");
        repaired = twin.Read("save.db");
        log.clear();
    }

    using enum StoreNotice::Kind;
    struct State {
        const char* name;
        std::function<void(const std::string& damaged)> leave;
        std::vector<StoreNotice::Kind> told;
    };
    const State states[] = {
        {"beside an empty file", [&](const std::string&) { fs::resize_file(path, 0); }, {LogSetAside, Repaired}},
        {"beside no file", [&](const std::string&) { fs::remove(path); }, {LogSetAside, Repaired}},
        // A launch that kept the log and was killed in the repair after it, before it played a frame: the next one
        // finishes or undoes the repair, and tells what the killed one may not have.
        {"with the repair after it killed once its new save was whole",
         [&](const std::string& damaged) {
             fs::resize_file(path, 0);
             Write("save.db-wal.damaged", damaged);
             fs::create_hard_link(path, path.string() + ".damaged");
             fs::create_hard_link(logFile, path.string() + ".damaged-wal");
             Write("save.db.new", repaired);
         },
         {LogSetAside, Repaired}},
        {"with the repair after it killed before its new save was whole",
         [&](const std::string& damaged) {
             fs::resize_file(path, 0);
             Write("save.db-wal.damaged", damaged);
             fs::create_hard_link(path, path.string() + ".damaged");
             fs::create_hard_link(logFile, path.string() + ".damaged-wal");
             Write("save.db.new", repaired.substr(0, repaired.size() / 2));
         },
         {LogSetAside, Repaired}},
    };
    for (const auto& [name, leave, told] : states) {
        SCOPED_TRACE(name);
        const std::string damaged = leaveDamagedLog();
        leave(damaged);

        Reopen();
        EXPECT_TRUE(Playing() == expected);
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        EXPECT_THAT(notices, testing::Pointwise(testing::Truly([](const auto& pair) {
                                                    return std::get<0>(pair).kind == std::get<1>(pair);
                                                }),
                                                told));
        if (told.front() == LogSetAside)
            EXPECT_EQ(notices.front().lostCommits, 8);
        EXPECT_TRUE(Read("save.db-wal.damaged") == damaged);
        EXPECT_TRUE(Read("save.db.damaged-wal") == damaged);
        EXPECT_FALSE(fs::exists(logFile.string() + ".damaged-2"));
        EXPECT_FALSE(fs::exists(path.string() + ".damaged-2"));
        log.clear();
        EXPECT_TRUE(Held() == expected);
    }
}

// Whatever happens to a save that proved sound at a launch, what was played since then is all that it can cost.
TEST_F(StoreTest, ASaveThatCannotBeReadWholeFallsBackOnTheCopyOfTheLastSoundOne) {
    const std::pair<const char*, std::function<void(std::string & file)>> damages[] = {
        {"cut short by a page", [](std::string& file) { file.resize(file.size() - pageSize); }},
        {"with its second page zeroed", [](std::string& file) { std::fill_n(file.begin() + pageSize, pageSize, 0); }},
        {"with another page size in its header", [](std::string& file) { file[16] = 0x20; }},
        {"with another encoding of text in its header", [](std::string& file) { file[59] = 2; }},
        {"with a later version of the format in its header", [](std::string& file) { file[18] = 3; }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        Close();
        fs::remove_all(path.parent_path());
        Reopen();
        Commit(ManyEntries(900));
        // This launch finds the save sound, and keeps a copy of it.
        Reopen();
        Close();
        std::string file = Read("save.db");
        damage(file);
        Write("save.db", file);

        Reopen();
        EXPECT_TRUE(Playing() == ManyEntries(900));
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, StoreNotice::Kind::Restored);
        EXPECT_TRUE(notices[0].copiedAt.has_value());
        EXPECT_TRUE(Read(fs::path(notices[0].keptAs).filename()) == file);
        EXPECT_THAT(log, ElementsAre(HasSubstr("copy of the save that an earlier launch found sound")));
        log.clear();
        EXPECT_TRUE(Held() == ManyEntries(900));
    }
}

// A copy killed as it wrote a removed save again leaves no save, and maybe part of the new one; a save may be taken
// away in other ways too. What the copy of the last sound save holds takes its place, and the player is told.
TEST_F(StoreTest, AMissingSaveFallsBackOnTheCopyOfTheLastSoundOne) {
    const std::pair<const char*, std::function<void()>> losses[] = {
        {"removed", [this] { fs::remove(path); }},
        {"emptied", [this] { fs::resize_file(path, 0); }},
        {"removed, with its new one half written",
         [this] {
             const std::string whole = Read("save.db");
             fs::remove(path);
             Write("save.db.new", whole.substr(0, whole.size() / 2));
             Write("save.db.new-journal", std::string(pageSize, 'j'));
         }},
        // As a kill leaves it as the new one is begun, and before its first page is written.
        {"removed, with its new one begun and empty",
         [this] {
             fs::remove(path);
             Write("save.db.new", "");
         }},
        // Which, written whole, says that it is the copy.
        {"removed, with the copy written whole as its new one",
         [this] {
             fs::remove(path);
             const Testing::TemporaryFolder twin;
             fs::copy_file(path.string() + ".copy", twin.Path() / "save.db.copy");
             OpenSaveFile(twin.Path() / "save.db");
             Write("save.db.new", twin.Read("save.db"));
             log.clear();
         }},
    };
    for (const auto& [name, lose] : losses) {
        SCOPED_TRACE(name);
        Close();
        fs::remove_all(path.parent_path());
        Reopen();
        Commit(ManyEntries(300));
        // This launch finds the save sound, and keeps a copy of it.
        Reopen();
        Close();
        ASSERT_FALSE(fs::exists(path.string() + "-wal"));
        lose();

        Reopen();
        EXPECT_TRUE(Playing() == ManyEntries(300));
        const std::vector<StoreNotice> notices = Store::TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, StoreNotice::Kind::Restored);
        EXPECT_EQ(notices[0].keptAs, "");
        EXPECT_TRUE(notices[0].copiedAt.has_value());
        EXPECT_FALSE(fs::exists(path.string() + ".new"));
        EXPECT_THAT(log, ElementsAre(HasSubstr(path.string())));
        log.clear();
        EXPECT_TRUE(Held() == ManyEntries(300));
    }

    // With the copy gone as well, or one of a save that held nothing, a new save begins, and there is nothing to tell.
    Close();
    fs::remove(path);
    fs::remove(path.string() + ".copy");
    EXPECT_THAT(Held(), IsEmpty());
    Close();
    fs::remove(path);
    EXPECT_THAT(Held(), IsEmpty());
}

// A save that holds nothing does not take the place of a copy that holds something: beginning anew is the player's to
// say, by removing the copy as well.
TEST_F(StoreTest, ASaveThatHoldsNothingLeavesTheCopyAsItWas) {
    Reopen();
    Commit(ManyEntries(300));
    Reopen();
    const std::string copy = Read("save.db.copy");
    Store::DeleteAll();
    Store::Commit();

    Reopen();
    EXPECT_THAT(Store::Keys(), IsEmpty());
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
    EXPECT_TRUE(Read("save.db.copy") == copy);
    Close();
    fs::remove(path.string() + ".copy");
    EXPECT_THAT(Held(), IsEmpty());
}

// The copy that a launch keeps after a kill in the middle of a stretch holds it still open.
TEST_F(StoreTest, ACopyKeptInTheMiddleOfAStretchFillsInFromTheStretchsStartAndPutsNothingElseBack) {
    Reopen();
    Commit(ManyEntries(900));
    Store::BeginStretch();
    Commit();
    Commit({{"key-000", -1}, {"key-899", -1}});
    // Killed. This launch keeps the copy, puts the stretch back and plays on.
    Reopen();
    Commit({{"key-899", 7}});
    Close();
    std::string file = Read("save.db");
    file[LeafHolding(file, "key-000")] = char(0xff);
    Write("save.db", file);

    Reopen();
    EXPECT_EQ(KeptAs(StoreNotice::Kind::Restored), "save.db.damaged");
    EXPECT_EQ(Store::GetInt("key-000", -2), 0) << "lost, and taken from the copy as its stretch began";
    EXPECT_EQ(Store::GetInt("key-899"), 7) << "read from the damaged save";
    log.clear();
}

// A wave's stretch is noted twice, far apart in the order of the keys: a damaged page that held one of the two leaves
// the other to put the wave back. Where both may have been lost, what they noted is taken from the copy. Either way a
// wave cut short never pays.
TEST_F(StoreTest, AStretchLeftOpenOnADamagedPageIsPutBackAndNeverPays) {
    struct Case {
        const char* name;
        /// The keys whose leaves are damaged, and what they must hold.
        std::vector<std::pair<std::string, std::string>> damaged;
        bool ended;
        /// What the launch after the damage plays on.
        StoreEntries expected;
    };
    // As the copy was made, as the stretch began, and as a kill cut it short. The keys that begin with "A" come before
    // the first of the two, and are read where the pages of both are damaged.
    StoreEntries copied = ManyEntries(900);
    for (int number = 0; number < 600; ++number)
        copied.emplace(fmt::format("A-{:03}", number), number);
    copied["A-000-coins"] = copied["key-450-coins"] = 5;
    StoreEntries atStart = copied;
    atStart["A-000-coins"] = atStart["key-450-coins"] = 10;
    atStart["key-400"] = -100;
    StoreEntries cutShort = atStart;
    cutShort["A-000-coins"] = cutShort["key-450-coins"] = 15;
    cutShort["key-500"] = -1;
    cutShort["key-451-gems"] = 3;

    const std::pair<std::string, std::string> firstMark{"ENGINE_STRETCH=key-450-coins", "ENGINE_STRETCH=key-450-coins"};
    const std::pair<std::string, std::string> otherMark{"~ENGINE_STRETCH=key-450-coins", "~ENGINE_STRETCH"};
    const Case cases[] = {
        {"the page of the first of its marks", {firstMark}, false, atStart},
        {"the page of the other", {otherMark}, false, atStart},
        // What was played since the copy may be lost, and the player hears so.
        {"the pages of both", {firstMark, otherMark}, false, copied},
        // The save cannot tell it from one that was ended.
        {"the same pages, after it ended", {{"key-000", "key-000"}, {"key-899", "key-899"}}, true, copied},
        // A page that held neither leaves it closed.
        {"another page, after it ended", {{"key-800", "key-800"}}, true, cutShort},
    };
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.name);
        Close();
        fs::remove_all(path.parent_path());
        Reopen();
        Commit(copied);
        // This launch keeps the copy.
        Reopen();
        Commit({{"A-000-coins", 10}, {"key-450-coins", 10}, {"key-400", -100}});
        Store::BeginStretch();
        Store::Commit();
        Commit({{"A-000-coins", 15}, {"key-450-coins", 15}, {"key-500", -1}, {"key-451-gems", 3}});
        if (damage.ended) {
            Store::EndStretch();
            Store::Commit();
        }
        Close();
        std::string file = Read("save.db");
        for (const auto& [key, holding] : damage.damaged) {
            const std::size_t leaf = LeafHolding(file, key);
            ASSERT_NE(file.substr(leaf, pageSize).find(holding), std::string::npos) << holding;
            ASSERT_NE(leaf, LeafHolding(file, "A-001")) << "beside A-000-coins";
            file[leaf] = char(0xff);
        }
        Write("save.db", file);

        Reopen();
        EXPECT_EQ(KeptAs(StoreNotice::Kind::Restored), "save.db.damaged");
        EXPECT_TRUE(Playing() == damage.expected)
            << Store::GetInt("A-000-coins") << " " << Store::GetInt("key-450-coins") << " " << Store::GetInt("key-500");
        log.clear();
        Store::Commit();
        EXPECT_TRUE(Held() == damage.expected);
    }
}

TEST_F(StoreTest, AnotherProgramsDatabaseIsSetAsideWithItsJournalAndLogAsTheyWere) {
    const std::pair<const char*, std::string> leftBehind[] = {
        // Changes that spill into the file before they commit, undone by the journal, which SQLite would roll back.
        {"a journal of unfinished changes", "PRAGMA cache_size = 1; CREATE TABLE contacts (name);"
                                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION SELECT i + 1 FROM n WHERE i < 200) "
                                            "INSERT INTO contacts SELECT printf('%.500c', 'a') FROM n;"
                                            "BEGIN; UPDATE contacts SET name = upper(name);"},
        {"a log and its index", "PRAGMA journal_mode = WAL; CREATE TABLE contacts (name);"
                                "INSERT INTO contacts VALUES ('A');"},
    };
    for (const auto& [name, sql] : leftBehind) {
        SCOPED_TRACE(name);
        Close();
        fs::remove_all(path.parent_path());
        fs::create_directories(path.parent_path());
        // Another program, killed as it works.
        PlayAndDie([&] {
            sqlite3* database = nullptr;
            sqlite3_open(path.c_str(), &database);
            sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
        });
        std::map<std::string, std::string> files;
        for (const std::string ending : {"", "-journal", "-wal", "-shm"})
            if (fs::exists(path.string() + ending))
                files[ending] = Read("save.db" + ending);
        ASSERT_GT(files.size(), 1u);

        Reopen();
        EXPECT_EQ(KeptAs(StoreNotice::Kind::SetAside), "save.db.unreadable");
        for (const auto& [ending, bytes] : files)
            EXPECT_TRUE(Read("save.db.unreadable" + ending) == bytes) << ending;
        for (const std::string ending : {"-journal", "-shm"})
            EXPECT_FALSE(fs::exists(path.string() + ending)) << ending;
        EXPECT_THAT(Store::Keys(), IsEmpty());
        log.clear();
    }
}

TEST_F(StoreTest, ACheckThatCannotRunIsNotTakenForDamage) {
    const StoreEntries committed = MoreThanSQLiteCaches();
    Reopen();
    Commit(committed);
    // As the game closes, SQLite has no memory to read the pages that the check needs.
    const sqlite3_int64 before = sqlite3_hard_heap_limit64(sqlite3_memory_used());
    Close();
    sqlite3_hard_heap_limit64(before);
    EXPECT_FALSE(fs::exists(path.string() + ".damaged"));
    EXPECT_THAT(log, ElementsAre(HasSubstr("could not be checked")));
    log.clear();
    EXPECT_TRUE(Held() == committed);
}

}
