#include "engine/loop/Log.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"
#include "kit/SmallDisk.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace Engine {

void PrintTo(const StoreNotice& notice, std::ostream* out) {
    static constexpr std::array names{"SetAside", "Repaired", "DiskFull", "SavedAgain", "CannotSave"};
    *out << names.at(static_cast<std::size_t>(notice.kind)) << " " << notice.keptAs;
}

}

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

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

    Testing::TemporaryFolder folder;
    std::filesystem::path path = folder.Path() / "game/save.db";
    std::vector<std::string> log;
};

TEST_F(StoreTest, CommittedValuesComeBackExactlyAndByKind) {
    const std::string awkward("it's\0\xFF", 6);
    Reopen();
    Store::SetInt("int", INT32_MIN);
    Store::SetFloat("float", 0.1f);
    Store::SetFloat("nan", NAN);
    Store::SetString("", "");
    Store::SetString(awkward, awkward);
    Store::SetInt("deleted", 1);
    Store::Commit();
    Store::Delete("deleted");
    Store::Commit();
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
    Store::Commit();
    Reopen();
    EXPECT_THAT(Store::Keys(), ElementsAre("int"));
    EXPECT_EQ(Store::GetString("int"), "now text");
    EXPECT_THAT(log, ElementsAre());
}

/// A save on a disk of one megabyte, which has room for the save but for little more.
class SmallDiskTest : public StoreTest {
protected:
    void SetUp() override {
        if (!disk.Refusal().empty())
            GTEST_SKIP() << disk.Refusal();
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
    std::uintmax_t largestLog = 0;
    for (int frame = 0; frame < 20'000; ++frame) {
        Play("coins", frame);
        Play(fmt::format("EQUIPMENT_{}_LEVEL", frame % 400), frame);
        Store::Commit();
        largestLog = std::max(largestLog, std::filesystem::file_size(path.string() + "-wal"));
    }
    EXPECT_THAT(Unsaved(Saved(), played), IsEmpty());
    EXPECT_LE(largestLog, diskBytes / 3);
    EXPECT_THAT(Store::TakeNotices(), IsEmpty());
    EXPECT_THAT(log, ElementsAre());
}

TEST_F(SmallDiskTest, AFullDiskStillTakesWhatNeedsNoMoreRoom) {
    const auto playFrame = [this](int frame) {
        Play("coins", frame);
        Play(fmt::format("EQUIPMENT_{}_LEVEL", frame % 40), frame);
        Store::Commit();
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
    // Each frame is both halves of a purchase, and something new, so that the save has to grow.
    int frame = 0;
    const auto playFrame = [&] {
        Play("coins", -frame);
        Play("bought", frame);
        Play(fmt::format("ITEM_{}", frame), std::string(300, 'x'));
        Store::Commit();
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

TEST_F(StoreTest, AKilledGameKeepsItsCommitsAndFreesTheSave) {
    const auto playAndDie = [this] {
        Reopen();
        Store::SetInt("coins", 5);
        Store::Commit();
        Store::SetInt("coins", 0);
        _exit(0);
    };
    EXPECT_EXIT(playAndDie(), testing::ExitedWithCode(0), "");
    Reopen();
    EXPECT_EQ(Store::GetInt("coins"), 5);
}

TEST_F(StoreTest, UnreadableSavesAreSetAside) {
    std::vector<std::string> keptAs;
    for (const char* garbage : {"first garbage", "second garbage"}) {
        Close();
        folder.Write("game/save.db", garbage);
        Reopen();
        for (const StoreNotice& notice : Store::TakeNotices())
            if (notice.kind == StoreNotice::Kind::SetAside)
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
    EXPECT_THAT([this] { OpenSaveFile(folder.Path()); }, refusal("Cannot open the save file"));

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
        void Save(std::span<const Change> changes) override {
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
        Store::Commit();
        for (int frame = 0; frame < 4; ++frame) {
            Store::SetInt(fmt::format("item {}", frame), 1);
            Store::Commit();
        }
        EXPECT_THAT(disk->attempts, ElementsAre(1, 1, 2, 3, 1)) << problem;
        EXPECT_THAT(log, ElementsAre(HasSubstr(problem), HasSubstr("saved again")));
        EXPECT_THAT(Store::TakeNotices(),
                    ElementsAre(Field(&StoreNotice::kind, told), Field(&StoreNotice::kind, SavedAgain)));
    }
}

}
