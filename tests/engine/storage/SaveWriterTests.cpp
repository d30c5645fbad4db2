#include "engine/loop/App.h"
#include "engine/loop/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"

#include <condition_variable>
#include <gmock/gmock.h>
#include <mutex>

namespace {

using namespace Engine;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// A batch as the backend was given it: each key's value, or none for a deletion.
using Batch = std::map<std::string, std::optional<StoreValue>>;

/// What a backend behind the writer was given, and how it behaves; shared with the test, which outlives it.
struct Record {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Batch> batches;
    int looks = 0;
    /// The next this many commits fail as on a full disk.
    int failures = 0;
    /// While true, a commit waits inside the backend, as on a disk that does not answer.
    bool holding = false;
    bool inside = false;
    bool closed = false;
    std::set<std::thread::id> threads;

    /// Waits at most a few seconds for `done`, and gives it.
    bool WaitFor(const std::function<bool()>& done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, done);
    }
};

/// Writes at once, into memory, and records each commit.
class Recorder final : public StoreBackend {
public:
    explicit Recorder(std::shared_ptr<Record> record) : record(std::move(record)) {}
    ~Recorder() override {
        const std::lock_guard lock(record->mutex);
        record->threads.insert(std::this_thread::get_id());
        record->closed = true;
        record->changed.notify_all();
    }

    StoreEntries Load() override { return entries; }

    void Save(std::span<const Change> changes, When) override {
        std::unique_lock lock(record->mutex);
        record->threads.insert(std::this_thread::get_id());
        if (changes.empty()) {
            ++record->looks;
            record->changed.notify_all();
            return;
        }
        record->inside = true;
        record->changed.notify_all();
        record->changed.wait(lock, [&] { return !record->holding; });
        record->inside = false;
        if (record->failures > 0) {
            --record->failures;
            throw DiskFullError("no room");
        }
        Batch& batch = record->batches.emplace_back();
        for (const auto& [key, value] : changes) {
            batch[std::string(key)] = value ? std::optional(*value) : std::nullopt;
            if (value)
                entries.insert_or_assign(std::string(key), *value);
            else
                entries.erase(std::string(key));
        }
        record->changed.notify_all();
    }

private:
    std::shared_ptr<Record> record;
    StoreEntries entries;
};

/// One frame's commit.
void Commit(StoreBackend& writer, const Batch& frame, StoreBackend::When when = StoreBackend::When::Soon) {
    std::vector<StoreBackend::Change> changes;
    for (const auto& [key, value] : frame)
        changes.push_back({key, value ? &*value : nullptr});
    writer.Save(changes, when);
}

constexpr StoreBackend::When now = StoreBackend::When::Now;

class SaveWriterTest : public testing::Test {
protected:
    SaveWriterTest() {
        Log::Capture([this](Log::Channel, std::string_view message, const Object*) {
            log.emplace_back(message);
            logThreads.insert(std::this_thread::get_id());
        });
    }
    ~SaveWriterTest() override {
        writer.reset();
        Log::Capture({});
    }

    int Looks() {
        const std::lock_guard lock(record->mutex);
        return record->looks;
    }

    std::size_t Batches() {
        const std::lock_guard lock(record->mutex);
        return record->batches.size();
    }

    std::shared_ptr<Record> record = std::make_shared<Record>();
    std::optional<SaveWriter> writer{std::in_place, std::make_unique<Recorder>(record)};
    std::vector<std::string> log;
    std::set<std::thread::id> logThreads;
};

TEST_F(SaveWriterTest, FramesWithinASecondAreWrittenAsOneWithTheLastValueOfEachKey) {
    Commit(*writer, {{"coins", 1}, {"name", "Ann"}, {"gone", 5}});
    Commit(*writer, {{"coins", 2}, {"gone", std::nullopt}});
    Commit(*writer, {{"name", "Bea"}, {"coins", 3}});
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(Batches(), 0u) << "a frame's changes were written without waiting for the next ones";

    ASSERT_TRUE(writer->Flush());
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 3}, {"gone", std::nullopt}, {"name", "Bea"}}));
    EXPECT_TRUE(writer->Load() == StoreEntries({{"coins", 3}, {"name", "Bea"}}));
}

TEST_F(SaveWriterTest, FramesThatComeWhileTheWriterIsBusyAreWrittenWholeAndInOrderAfterIt) {
    record->holding = true;
    Commit(*writer, {{"a", 1}, {"b", 1}}, now);
    ASSERT_TRUE(record->WaitFor([&] { return record->inside; }));
    Commit(*writer, {{"a", 2}, {"c", 2}});
    Commit(*writer, {{"b", 3}, {"a", std::nullopt}});
    // What the game reads back while a commit is under way is what it committed, in order.
    {
        const std::lock_guard lock(record->mutex);
        record->holding = false;
        record->changed.notify_all();
    }
    EXPECT_TRUE(writer->Load() == StoreEntries({{"b", 3}, {"c", 2}}));
    ASSERT_TRUE(writer->Flush());
    EXPECT_THAT(record->batches,
                ElementsAre(Batch{{"a", 1}, {"b", 1}}, Batch{{"a", std::nullopt}, {"b", 3}, {"c", 2}}));
}

TEST_F(SaveWriterTest, AMomentThatMustNotBeLostGoesAtOnceWithAllThatWaits) {
    Commit(*writer, {{"coins", 1}});
    const auto start = SaveWriter::Clock::now();
    // A frame that changes nothing itself still sends on what waits.
    Commit(*writer, {}, now);
    ASSERT_TRUE(record->WaitFor([&] { return record->batches.size() == 1; }));
    EXPECT_LT(SaveWriter::Clock::now() - start, 500ms);
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 1}}));

    // And what is not such a moment waits about a second, but no longer: also the first change that a writer with
    // nothing in hand hears of.
    writer.emplace(std::make_unique<Recorder>(record));
    std::this_thread::sleep_for(100ms);
    const auto later = SaveWriter::Clock::now();
    Commit(*writer, {{"coins", 2}});
    ASSERT_TRUE(record->WaitFor([&] { return record->batches.size() == 2; }));
    EXPECT_GE(SaveWriter::Clock::now() - later, SaveWriter::mergeFor);
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 1}}, Batch{{"coins", 2}}));
}

TEST_F(SaveWriterTest, WhatAStretchPutsBackWaitsForTheNextCommitThatDoesNotWhileTheWriterLooks) {
    Commit(*writer, {{"coins", 1}}, now);
    ASSERT_TRUE(record->WaitFor([&] { return record->batches.size() == 1; }));
    Commit(*writer, {{"coins", 2}, {"note", 1}}, StoreBackend::When::WithStretch);
    Commit(*writer, {{"coins", 3}}, StoreBackend::When::WithStretch);
    // It waits for longer than a second, and the writer goes on looking at the save meanwhile.
    const int looks = Looks();
    ASSERT_TRUE(record->WaitFor([&] { return record->looks >= looks + 2; }));
    EXPECT_EQ(Batches(), 1u);
    EXPECT_TRUE(writer->Load() == StoreEntries({{"coins", 3}, {"note", 1}}));

    // A commit that may wait only about a second takes it along, whole and in order.
    const auto start = SaveWriter::Clock::now();
    Commit(*writer, {{"volume", 5}});
    ASSERT_TRUE(record->WaitFor([&] { return record->batches.size() == 2; }));
    EXPECT_GE(SaveWriter::Clock::now() - start, SaveWriter::mergeFor);
    EXPECT_LT(SaveWriter::Clock::now() - start, SaveWriter::mergeFor + 1s);
    EXPECT_THAT(record->batches[1], (Batch{{"coins", 3}, {"note", 1}, {"volume", 5}}));

    // And so does a flush, and the close.
    Commit(*writer, {{"coins", 4}}, StoreBackend::When::WithStretch);
    EXPECT_TRUE(writer->Flush());
    EXPECT_THAT(record->batches[2], (Batch{{"coins", 4}}));
    Commit(*writer, {{"coins", 5}}, StoreBackend::When::WithStretch);
    writer.reset();
    EXPECT_THAT(record->batches.back(), (Batch{{"coins", 5}}));
}

TEST_F(SaveWriterTest, AFailedBatchIsToldOnTheGamesThreadAndTriedAgainUnderLaterChanges) {
    record->failures = 2;
    Commit(*writer, {{"coins", 1}, {"gems", 1}});
    EXPECT_FALSE(writer->Flush());
    EXPECT_THAT(writer->TakeNotices(), ElementsAre(Field(&StoreNotice::kind, StoreNotice::Kind::DiskFull)));
    EXPECT_THAT(log, ElementsAre(HasSubstr("Progress cannot be saved while the disk is full")));

    Commit(*writer, {{"coins", 2}});
    EXPECT_FALSE(writer->Flush());
    // Told once.
    EXPECT_THAT(writer->TakeNotices(), IsEmpty());
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(writer->Load() == StoreEntries({{"coins", 2}, {"gems", 1}}));

    EXPECT_TRUE(writer->Flush());
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 2}, {"gems", 1}}));
    EXPECT_THAT(writer->TakeNotices(), ElementsAre(Field(&StoreNotice::kind, StoreNotice::Kind::SavedAgain)));
    EXPECT_THAT(log, ElementsAre(HasSubstr("disk is full"), "Progress is saved again."));
    EXPECT_THAT(logThreads, ElementsAre(std::this_thread::get_id()));
    EXPECT_THAT(record->threads, Not(testing::Contains(std::this_thread::get_id())));
}

TEST_F(SaveWriterTest, AFailedBatchIsTriedAgainWithinASecondWithoutAnotherFrame) {
    record->failures = 1;
    Commit(*writer, {{"coins", 1}}, now);
    ASSERT_TRUE(record->WaitFor([&] { return record->batches.size() == 1; }));
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 1}}));
}

TEST_F(SaveWriterTest, TheCloseWritesWhatWaitsAndClosesTheBackendOnTheWriter) {
    Commit(*writer, {{"coins", 1}});
    EXPECT_EQ(writer->Close(), std::nullopt);
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 1}}));
    // Once, and for good.
    EXPECT_EQ(writer->Close(), std::nullopt);
    EXPECT_THROW(Commit(*writer, {{"coins", 2}}), std::logic_error);
    writer.reset();
    EXPECT_TRUE(record->closed);
    EXPECT_THAT(record->threads, Not(testing::Contains(std::this_thread::get_id())));
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(SaveWriterTest, TheCloseSaysWhatItCouldNotWrite) {
    record->failures = 1000;
    Commit(*writer, {{"coins", 1}, {"gems", 1}});
    const std::optional<UnsavedAtClose> unsaved = writer->Close();
    EXPECT_THAT(log, ElementsAre(HasSubstr("disk is full"),
                                 HasSubstr("could not be saved as the game closed, and is lost: 2 entries")));
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved->entries, 2u);
    EXPECT_EQ(unsaved->reason, "no room");
    EXPECT_EQ(unsaved->gaveUpAfter, std::nullopt);
}

TEST_F(SaveWriterTest, TheCloseOfASaveThatFailedOnceAndWasWrittenSinceHasNothingToTell) {
    record->failures = 1;
    Commit(*writer, {{"coins", 1}}, now);
    ASSERT_TRUE(record->WaitFor([&] { return record->batches.size() == 1; }));
    Commit(*writer, {{"coins", 2}});
    EXPECT_EQ(writer->Close(), std::nullopt);
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 1}}, Batch{{"coins", 2}}));
}

TEST_F(SaveWriterTest, TheCloseWaitsForADiskThatDoesNotAnswerOnlySoLong) {
    record = std::make_shared<Record>();
    writer.emplace(std::make_unique<Recorder>(record), 300ms);
    record->holding = true;
    Commit(*writer, {{"coins", 1}}, now);
    ASSERT_TRUE(record->WaitFor([&] { return record->inside; }));
    const auto start = SaveWriter::Clock::now();
    const std::optional<UnsavedAtClose> unsaved = writer->Close();
    writer.reset();
    EXPECT_LT(SaveWriter::Clock::now() - start, 2s);
    EXPECT_THAT(log, ElementsAre(HasSubstr("could not be written within 0.3 seconds as the game closed")));
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved->gaveUpAfter, 300ms);

    // The writer goes on, and ends, once the disk answers.
    {
        const std::lock_guard lock(record->mutex);
        record->holding = false;
        record->changed.notify_all();
    }
    EXPECT_TRUE(record->WaitFor([&] { return record->closed; }));
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 1}}));
}

TEST_F(SaveWriterTest, LooksAtTheSaveAboutOnceASecondWhileNothingChanges) {
    // Not before the game's first commit: the launch has just looked at everything.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(Looks(), 0);
    Commit(*writer, {{"coins", 1}}, now);
    ASSERT_TRUE(record->WaitFor([&] { return record->looks >= 2; }));
    EXPECT_THAT(record->batches, ElementsAre(Batch{{"coins", 1}}));
}

// A kill costs what waits on the writer, but never what the engine saves at once: a scene change, and the application
// paused, as when the window loses the focus.
TEST(SavedAtOnce, AKillCostsWhatWaitsButNotWhatASceneChangeOrAPauseSavedAtOnce) {
    Testing::TestApp app(
        {.files = {{"project.yaml", "scenes: [One, Two]"}, {"One.scene.yaml", ""}, {"Two.scene.yaml", ""}}});
    app.Step(60);
    Store::SetInt("coins", 1);
    app.Step(30);
    app.Kill();
    EXPECT_EQ(Store::GetInt("coins"), 0) << "half a second of play was written at once";

    Store::SetInt("coins", 2);
    app.Step();
    App::SetPaused(true);
    app.Step();
    app.Kill();
    EXPECT_EQ(Store::GetInt("coins"), 2);

    app.Step(60);
    Store::SetInt("coins", 3);
    Scenes::Load("Two");
    app.Step();
    app.Kill();
    EXPECT_EQ(Store::GetInt("coins"), 3);

    Store::SetInt("coins", 4);
    app.RunFor(std::chrono::duration<float>(SaveWriter::mergeFor).count() + Testing::TestApp::frameSeconds);
    app.Kill();
    EXPECT_EQ(Store::GetInt("coins"), 4) << "more than a second of play waited";
}

}
