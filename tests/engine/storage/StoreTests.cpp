#include "engine/loop/Log.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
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
    EXPECT_THAT([this] { OpenSaveFile(folder.Path()); }, refusal("there is a folder in its place"));

    Close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // Nothing is read-only to root.
    if (geteuid() != 0)
        EXPECT_THAT(open, refusal("read-only"));
}

TEST_F(StoreTest, AFailedCommitIsReportedOnceAndTriedAgain) {
    struct FullDisk final : StoreBackend {
        StoreEntries Load() override { return {}; }
        void Save(std::span<const Change> changes) override {
            attempts.push_back(changes.size());
            if (attempts.size() < 3)
                throw std::runtime_error("disk full");
        }

        std::vector<size_t> attempts;
    };
    const auto disk = std::make_shared<FullDisk>();
    Store::Open(disk);
    Store::SetInt("price", 1);
    Store::Commit();
    for (int frame = 0; frame < 4; ++frame) {
        Store::SetInt("item", 1);
        Store::Commit();
    }
    EXPECT_THAT(disk->attempts, ElementsAre(1, 2, 2));
    EXPECT_THAT(log, ElementsAre(HasSubstr("disk full")));
    const std::vector<StoreNotice> notices = Store::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::CannotSave);
}

}
