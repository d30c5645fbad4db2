#include "kit/TestApp.h"

#include "engine/content/TreeLoader.h"
#include "engine/loop/BuildInfo.h"
#include "engine/scene/SceneGraph.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/StoreBackend.h"

namespace Testing {

using namespace Engine;

namespace {

auto Containing(std::string_view fragment) {
    return [fragment](const std::string& line) { return line.find(fragment) != std::string::npos; };
}

}

/// A save in memory that stands for the one on disk, behind its writer: what a frame commits waits to be merged with
/// what the next second or so of play commits (`SaveWriter::mergeFor`), unless it holds a moment that must not be lost,
/// or waits with a stretch for the next that does not, and a kill loses what still waits. It can stop taking commits,
/// as a process that was killed does, and it notes each commit. The second is the frames' own, so that a test loses the
/// same at each run.
class KillableSave final : public StoreBackend {
public:
    StoreEntries Load() override {
        WriteWhatWaits();
        return kept->Load();
    }

    void Save(std::span<const Change> changes, When when) override {
        if (isDead)
            return;
        TestApp::Commit& commit = commits.emplace_back(TestApp::Commit{.frame = Time::FrameCount(), .when = when});
        for (const Change& change : changes)
            commit.keys.emplace_back(change.key);
        for (const auto& [key, value] : changes)
            waiting.insert_or_assign(std::string(key), value ? std::optional(*value) : std::nullopt);
        if (!changes.empty() && !waited && when != When::WithStretch)
            waited = 0;
        if (when == When::Now)
            WriteWhatWaits();
    }

    bool Flush() override {
        if (!isDead)
            WriteWhatWaits();
        return true;
    }

    /// Before each frame, with the seconds that pass until its commit.
    void Pass(float seconds) {
        // Sixty frames of a sixtieth are a second, whatever the sum's rounding.
        if (waited && (*waited += seconds) >= std::chrono::duration<double>(SaveWriter::mergeFor).count() - 1e-4)
            WriteWhatWaits();
    }

    /// What a kill costs.
    void Forget() {
        waiting.clear();
        waited.reset();
    }

    bool isDead = false;
    std::vector<TestApp::Commit> commits;

private:
    void WriteWhatWaits() {
        std::vector<Change> changes;
        for (const auto& [key, value] : waiting)
            changes.push_back({key, value ? &*value : nullptr});
        kept->Save(changes, When::Now);
        Forget();
    }

    std::shared_ptr<StoreBackend> kept = MakeMemoryBackend();
    std::map<std::string, std::optional<StoreValue>> waiting;
    /// Since the oldest of what waits was committed.
    std::optional<double> waited;
};

TestApp::TestApp() : TestApp(Options()) {}

TestApp::TestApp(Options options) : options(std::move(options)), save(std::make_shared<KillableSave>()) {
    Launch();
}

TestApp::~TestApp() {
    app.reset();
    Log::Capture(nullptr);

    for (const std::string& fragment : allowed)
        TakeErrors(fragment);
    std::map<std::string, int> counts;
    for (const std::string& error : errors)
        ++counts[error];
    for (const auto& [error, count] : counts)
        ADD_FAILURE() << "Unexpected error in the log (" << count << " times): " << error;
}

void TestApp::Launch() {
    Log::Capture([this](Log::Channel channel, std::string_view message, const Object*) {
        (channel == Log::Channel::Error ? errors : lines).emplace_back(message);
    });
    app.emplace(LaunchOptions{
        .contentFolder = options.shippedContent ? fmt::format("{}/content", BuildInfo::SourceFolder()) : "",
        .files = options.files,
        .save = save,
        .hooks = {options.hooks.begin(), options.hooks.end()},
        .firstScene = options.scene,
        .seed = options.seed,
    });
    if (options.beforeStart)
        options.beforeStart();
    app->Start();
}

void TestApp::Restart() {
    app.reset();
    Launch();
}

void TestApp::Kill(std::optional<std::uint64_t> seed) {
    save->isDead = true;
    app.reset();
    save->Forget();
    save->isDead = false;
    if (seed)
        options.seed = *seed;
    Launch();
}

void TestApp::KillOnceWritten(std::optional<std::uint64_t> seed) {
    save->Flush();
    Kill(seed);
}

void TestApp::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        save->Pass(seconds);
        app->Frame(seconds); // NOLINT(bugprone-unchecked-optional-access): launched from construction on
        if (afterEachFrame)
            afterEachFrame();
    }
}

void TestApp::RunFor(float seconds) {
    Step(Math::RoundToInt(seconds / frameSeconds));
}

bool TestApp::RunUntil(const std::function<bool()>& done, float limit) {
    for (int framesLeft = Math::RoundToInt(limit / frameSeconds); !done(); Step())
        if (framesLeft-- == 0)
            return false;
    return true;
}

Ref<SceneObject> TestApp::Spawn(std::string_view yaml) {
    Catalogue::File file{.kind = Catalogue::FileKind::Template,
                         .fileName = "Spawned.template.yaml",
                         .path = "Spawned",
                         .text = std::string(yaml)};
    SceneObject& root = TreeLoader::Load(file);
    SceneGraph::Place(root);
    return &root;
}

const std::vector<TestApp::Commit>& TestApp::Commits() const {
    return save->commits;
}

int TestApp::CountLines(std::string_view fragment) const {
    return static_cast<int>(std::ranges::count_if(lines, Containing(fragment)));
}

int TestApp::TakeErrors(std::string_view fragment) {
    return static_cast<int>(std::erase_if(errors, Containing(fragment)));
}

std::vector<std::string> TestApp::TakeErrors() {
    return std::exchange(errors, {});
}

void TestApp::AllowErrors(std::string fragment) {
    allowed.push_back(std::move(fragment));
}

}
